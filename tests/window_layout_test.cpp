// Where the picture goes in the window: the first size and the letterbox.

#include <gtest/gtest.h>

#include "hosts/window/WindowLayout.h"

namespace {

using orvanth::PixelRect;
using orvanth::PixelSize;
using orvanth::WindowLayout;

TEST(WindowLayout, FirstSizeIsTheLargestWholeMultipleThatFitsComfortably) {
    struct Case {
        PixelSize desktop;
        PixelSize window;
    };
    constexpr Case CASES[] = {
        {{1280, 1024}, {960, 720}},   // 1280 x 960 would fill the width edge to edge
        {{1920, 1080}, {1280, 960}},  // limited by the height
        {{1920, 1200}, {1280, 960}},  // 1600 x 1200 would fill the height
        {{3840, 2160}, {2560, 1920}}, {{800, 600}, {640, 480}},
        {{640, 480}, {320, 240}},     {{300, 200}, {320, 240}},  // never smaller than one unit
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(WindowLayout::initialWindowSize(c.desktop), c.window)
            << c.desktop.width << " x " << c.desktop.height;
    }
}

TEST(WindowLayout, LetterboxIsTheLargestCentredFourByThreeRectangle) {
    struct Case {
        PixelSize output;
        PixelRect picture;
    };
    constexpr Case CASES[] = {
        {{960, 720}, {0, 0, 960, 720}},        // exactly 4:3
        {{1920, 1080}, {240, 0, 1440, 1080}},  // wide: bars left and right
        {{800, 900}, {0, 150, 800, 600}},      // tall: bars above and below
        {{1001, 750}, {0, 0, 1000, 750}},      // an odd pixel left over stays black
        {{0, 0}, {0, 0, 0, 0}},                // minimised
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(WindowLayout::letterbox(c.output), c.picture)
            << c.output.width << " x " << c.output.height;
    }
}

}  // namespace
