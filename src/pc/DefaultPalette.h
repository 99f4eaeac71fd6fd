#pragma once

#include <array>

#include "pc/PaletteEntry.h"

namespace orvanth {

// The 256 colours the VGA BIOS loads when it sets the 256-colour mode:
//   0..15     the 16 EGA colours,
//   16..31    16 greys from black to white,
//   32..247   nine blocks of 24 hues (three brightnesses, each at three
//             saturations), running blue, magenta, red, yellow, green, cyan,
//   248..255  black.
const std::array<PaletteEntry, 256>& defaultVgaPalette();

}  // namespace orvanth
