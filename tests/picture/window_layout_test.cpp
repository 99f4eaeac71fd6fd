// The window's first size.

#include <gtest/gtest.h>

#include "picture/WindowLayout.h"

namespace {

using orvanth::PictureScaling;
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

// --scale's size, where it is larger than the desktop has room for: the
// largest that fits, of the shape the scaling fills.
TEST(WindowLayout, AskedSizeIsCappedAtTheUsableDesktop) {
    struct Case {
        int scale;
        PictureScaling scaling;
        PixelSize desktop;
        PixelSize window;
    };
    constexpr PictureScaling SHARP = PictureScaling::Sharp;
    constexpr PictureScaling INTEGER = PictureScaling::Integer;
    constexpr PictureScaling NEAREST = PictureScaling::Nearest;
    constexpr Case CASES[] = {
        {16, SHARP, {1920, 1080}, {1440, 1080}},  // 4:3, the full height
        {16, NEAREST, {1920, 1080}, {1440, 1080}},
        {16, INTEGER, {1920, 1080}, {1280, 960}},  // whole multiples only
        {16, SHARP, {1600, 860}, {1146, 860}},     // a panel's rows taken
        {16, INTEGER, {1600, 860}, {960, 720}},
        {5, SHARP, {1500, 1400}, {1500, 1125}},  // too wide only: the full width
        {5, INTEGER, {1500, 1400}, {1280, 960}},
        {4, SHARP, {1280, 960}, {1280, 960}},     // fits exactly: as asked
        {4, INTEGER, {1920, 1080}, {1280, 960}},  // fits: as asked
        {3, SHARP, {1920, 1080}, {960, 720}},
        {2, SHARP, {300, 200}, {320, 240}},  // never smaller than one unit
        {2, INTEGER, {300, 200}, {320, 240}},
    };
    for (const Case& c : CASES) {
        const PixelSize asked = WindowLayout::scaledWindowSize(c.scale);
        EXPECT_EQ(WindowLayout::fittedWindowSize(asked, c.scaling, c.desktop), c.window)
            << "--scale " << c.scale << " on " << c.desktop.width << " x " << c.desktop.height;
    }
}

}  // namespace
