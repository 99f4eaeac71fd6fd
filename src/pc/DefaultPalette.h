#pragma once

#include <array>

#include "pc/PaletteEntry.h"

namespace orvanth {

// The 16 EGA colours in 6-bit components: the colours of the text mode's
// attributes, and the first 16 entries of the 256-colour mode. 0, 21, 42 and
// 63 in the combinations of the attribute bits; brown (6) has its green
// halved.
inline constexpr std::array<PaletteEntry, 16> EGA_COLOURS = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},  // black, blue, green, cyan
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},  // red, magenta, brown, light grey
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},  // dark grey and the bright ones
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

// The 256 colours the VGA BIOS loads when it sets the 256-colour mode:
//   0..15     the 16 EGA colours,
//   16..31    16 greys from black to white,
//   32..247   nine blocks of 24 hues (three brightnesses, each at three
//             saturations), running blue, magenta, red, yellow, green, cyan,
//   248..255  black.
const std::array<PaletteEntry, 256>& defaultVgaPalette();

}  // namespace orvanth
