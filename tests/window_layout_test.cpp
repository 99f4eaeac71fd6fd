// Where the picture goes in the window: the first size and the letterbox.

#include <gtest/gtest.h>

#include "hosts/window/WindowLayout.h"

namespace {

using orvanth::PictureScaling;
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

// Whole factors, as near 4:3 as they come: at 5 x 6 the graphics screen is
// exactly 4:3; below that the nearest shape that fits, centred.
TEST(WindowLayout, IntegerScalingTakesWholeFactorsNearestFourByThree) {
    struct Case {
        PixelSize output;
        PixelSize source;
        PixelRect picture;
    };
    constexpr PixelSize GRAPHICS{320, 200};
    constexpr PixelSize TEXT{720, 400};
    constexpr Case CASES[] = {
        {{1600, 1200}, GRAPHICS, {0, 0, 1600, 1200}},     // 5 x 6: exactly 4:3
        {{1920, 1080}, GRAPHICS, {320, 40, 1280, 1000}},  // 4 x 5, full HD
        {{960, 720}, GRAPHICS, {0, 60, 960, 600}},        // 3 x 3 is nearer than 2 x 3
        {{1280, 960}, GRAPHICS, {160, 80, 960, 800}},     // 3 x 4 is nearer than 4 x 4
        {{320, 240}, GRAPHICS, {0, 20, 320, 200}},        // 1 x 1
        {{1600, 1200}, TEXT, {80, 0, 1440, 1200}},        // 2 x 3
        {{1440, 800}, TEXT, {0, 0, 1440, 800}},           // 2 x 2 is all that fits
        {{960, 720}, TEXT, {120, 160, 720, 400}},         // 1 x 1
        {{640, 480}, TEXT, {0, 0, 640, 480}},             // not even once: the letterbox
        {{0, 0}, GRAPHICS, {0, 0, 0, 0}},                 // minimised
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(WindowLayout::pictureArea(PictureScaling::Integer, c.output, c.source), c.picture)
            << c.output.width << " x " << c.output.height << ", " << c.source.width;
    }
    for (const PictureScaling filling : {PictureScaling::Sharp, PictureScaling::Nearest}) {
        EXPECT_EQ(WindowLayout::pictureArea(filling, {1920, 1080}, GRAPHICS),
                  WindowLayout::letterbox({1920, 1080}));
    }
}

}  // namespace
