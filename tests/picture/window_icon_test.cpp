// The program's icon at the sizes desktops ask for: transparent beyond its
// round corners, black behind the craft, the craft's red lines at every size,
// and the same drawing as the SVG file the install writes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "picture/WindowIcon.h"

namespace orvanth {
namespace {

std::uint32_t alphaOf(std::uint32_t argb) { return argb >> 24; }
std::uint32_t redOf(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
std::uint32_t greenOf(std::uint32_t argb) { return (argb >> 8) & 0xFF; }
std::uint32_t blueOf(std::uint32_t argb) { return argb & 0xFF; }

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

// One line of the SVG file, and the colour of its path (0xRRGGBB).
struct SvgLine {
    float x0, y0, x1, y1;
    std::uint32_t rgb;
};

// Each path's lines ("M x y L x y", one after another) with its colour.
std::vector<SvgLine> linesOf(const std::string& svg) {
    const std::string pathStart = "<path d=\"";
    std::vector<SvgLine> lines;
    for (std::size_t at = svg.find(pathStart); at != std::string::npos;
         at = svg.find(pathStart, at)) {
        at += pathStart.size();
        const std::size_t end = svg.find('"', at);
        unsigned rgb = 0;
        if (end == std::string::npos ||
            std::sscanf(svg.c_str() + end, "\" stroke=\"#%6x\"", &rgb) != 1) {
            ADD_FAILURE() << "a path without its colour: " << svg.substr(at - pathStart.size());
            break;
        }
        const std::string d = svg.substr(at, end - at);
        const char* text = d.c_str();
        SvgLine line{0, 0, 0, 0, rgb};
        int taken = 0;
        while (std::sscanf(text, " M%f %f L%f %f%n", &line.x0, &line.y0, &line.x1, &line.y1,
                           &taken) == 4) {
            lines.push_back(line);
            text += taken;
        }
        if (*text != '\0') {
            ADD_FAILURE() << "a path not made of lines: " << d;
        }
    }
    return lines;
}

// The pixel of an icon `size` pixels square that holds the line's midpoint.
std::uint32_t atMidpoint(const std::vector<std::uint32_t>& icon, int size, const SvgLine& line) {
    const float scale = static_cast<float>(size) / WindowIcon::GRID;
    const auto column = static_cast<int>((line.x0 + line.x1) / 2 * scale);
    const auto row = static_cast<int>((line.y0 + line.y1) / 2 * scale);
    return icon[static_cast<std::size_t>(row * size + column)];
}

TEST(WindowIcon, EveryLineOfTheSvgFileIsDrawnRedAtItsMidpoint) {
    const std::string svg = WindowIcon::svg();
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u) << svg;
    const std::string grid = std::to_string(WindowIcon::GRID);
    EXPECT_NE(svg.find("viewBox=\"0 0 " + grid + " " + grid + "\""), std::string::npos) << svg;
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    const std::vector<SvgLine> lines = linesOf(svg);
    ASSERT_FALSE(lines.empty()) << svg;

    // The pixel holding a line's midpoint is red, the more so the smaller the
    // pixels: at least this much for the darkest of the reds, wherever in
    // the pixel the midpoint falls. Below 32 pixels a line is so much
    // narrower than a pixel that it may miss the middle of the one holding
    // its midpoint.
    struct SizeCase {
        int size;
        std::uint32_t leastRed;
    };
    constexpr SizeCase SIZES[] = {{32, 0x18}, {48, 0x30}, {64, 0x50}};
    for (const SizeCase& c : SIZES) {
        const std::vector<std::uint32_t> icon = WindowIcon::pixels(c.size);
        for (const SvgLine& line : lines) {
            const std::uint32_t pixel = atMidpoint(icon, c.size, line);
            EXPECT_GE(redOf(pixel), c.leastRed) << c.size << ": the line from " << line.x0 << ", "
                                                << line.y0 << " to " << line.x1 << ", " << line.y1;
            EXPECT_LT(greenOf(pixel) * 2, redOf(pixel))
                << c.size << ": " << line.x0 << ", " << line.y0;
            EXPECT_LT(blueOf(pixel) * 2, redOf(pixel))
                << c.size << ": " << line.x0 << ", " << line.y0;
        }
    }
    // Where a pixel is a third of a line's width, the midpoint is the line's
    // own colour, the one the SVG file gives it.
    constexpr int LARGE = 2 * WindowIcon::GRID;
    const std::vector<std::uint32_t> icon = WindowIcon::pixels(LARGE);
    for (const SvgLine& line : lines) {
        EXPECT_EQ(atMidpoint(icon, LARGE, line), 0xFF000000u | line.rgb)
            << "the line from " << line.x0 << ", " << line.y0 << " to " << line.x1 << ", "
            << line.y1;
    }
}

}  // namespace
}  // namespace orvanth
