#pragma once

#include <cstdint>

namespace orvanth::fonts {

// The PC character set (code page 437), all 256 codes, one byte per glyph row,
// the leftmost pixel in the top bit. Converted from Debian's console fonts when
// the program is built; no font file is read at run time.
extern const std::uint8_t GLYPHS_8X8[256][8];    // graphics-mode text cells
extern const std::uint8_t GLYPHS_8X16[256][16];  // text-mode cells

}  // namespace orvanth::fonts
