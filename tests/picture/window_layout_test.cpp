// The window's first size.

#include <gtest/gtest.h>

#include "picture/WindowLayout.h"

namespace {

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

}  // namespace
