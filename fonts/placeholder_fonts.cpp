/*
 * Defines zero-filled glyph tables of 256 entries, 8 and 16 bytes each.
 */
#include "platform/pc/PcFonts.h"

namespace orvanth::fonts {
const std::uint8_t GLYPHS_8X8[256][8] = {};
const std::uint8_t GLYPHS_8X16[256][16] = {};
}  // namespace orvanth::fonts
