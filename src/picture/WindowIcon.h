#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvanth {

// The program's icon: the craft in three shades of red on a black square
// with round corners, drawn on a 64 x 64 grid. The window shows it in its
// title bar and the task bar; the install writes it as the desktop's icons
// (tools/icon). This is its only drawing.
namespace WindowIcon {

inline constexpr int GRID = 64;

// The icon `size` pixels square, as 0xAARRGGBB, rows top to bottom; the
// lines and the corners smoothed.
std::vector<std::uint32_t> pixels(int size);

// The icon as an SVG file.
std::string svg();

}  // namespace WindowIcon

}  // namespace orvanth
