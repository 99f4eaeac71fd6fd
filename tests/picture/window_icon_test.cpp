// The program's icon at the sizes desktops ask for: transparent beyond its
// round corners, black behind the craft, the craft's red lines at every size,
// and the same drawing as the SVG file the install writes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "picture/WindowIcon.h"

namespace orvanth {
namespace {

std::uint32_t alphaOf(std::uint32_t argb) { return argb >> 24; }
std::uint32_t redOf(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
std::uint32_t greenOf(std::uint32_t argb) { return (argb >> 8) & 0xFF; }

TEST(WindowIcon, IsTheCraftOnBlackWithRoundCornersAtEverySize) {
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        const std::vector<std::uint32_t> icon = WindowIcon::pixels(size);
        ASSERT_EQ(icon.size(), static_cast<std::size_t>(size * size));
        auto at = [&](int gridX, int gridY) {  // the pixel under a point of the grid
            return icon[static_cast<std::size_t>(gridY * size / WindowIcon::GRID * size +
                                                 gridX * size / WindowIcon::GRID)];
        };
        for (const std::uint32_t corner :
             {icon.front(), icon[static_cast<std::size_t>(size - 1)],
              icon[icon.size() - static_cast<std::size_t>(size)], icon.back()}) {
            // Cut round: wholly from 48 pixels up, where the corner's
            // radius is more than four pixels, partly below.
            EXPECT_LT(alphaOf(corner), size >= 48 ? 1u : 0xFFu) << size << ": a square corner";
        }
        EXPECT_EQ(at(32, 8), 0xFF000000u) << size << ": the sky above the craft is not black";
        EXPECT_EQ(at(32, 56), 0xFF000000u) << size << ": the ground below it is not black";
        int red = 0;
        for (const std::uint32_t pixel : icon) {
            red += redOf(pixel) > 0x60 && greenOf(pixel) * 2 < redOf(pixel) ? 1 : 0;
        }
        // The lines' length times their width, in pixels of this size, at the least.
        EXPECT_GT(red, size * size / 40) << size << ": too little of the craft shows";
    }
    // On the craft's upper edge, at full size: its red, nearly fully.
    const std::uint32_t edge = WindowIcon::pixels(WindowIcon::GRID)[25 * WindowIcon::GRID + 36];
    EXPECT_EQ(alphaOf(edge), 0xFFu);
    EXPECT_GE(redOf(edge), 0xA0u);
    EXPECT_LT(greenOf(edge) * 3, redOf(edge));
}

TEST(WindowIcon, TheSvgFileHasTheSameDrawing) {
    const std::string svg = WindowIcon::svg();
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u) << svg;
    EXPECT_NE(svg.find("viewBox=\"0 0 64 64\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("rx=\"6\""), std::string::npos) << svg;
    for (const char* piece : {"stroke=\"#D03030\"", "stroke=\"#8A2020\"", "stroke=\"#FF5050\"",
                              "M20 26 L52 24", "M34 18 L42 24", "stroke-width=\"1.6\""}) {
        EXPECT_NE(svg.find(piece), std::string::npos) << piece;
    }
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
}  // namespace orvanth
