#pragma once

#include <cstdint>

namespace orvanth {

// The 6 x 6 x 6 colour cube of a terminal's 256 colours (indices 16 to 231,
// each component at one of the levels 0, 95, 135, 175, 215, 255), which
// terminals show alike, unlike the 16 named colours each shows its own way.
class ColourCube {
public:
    // The cube's colour for 0x00RRGGBB, of the same hue: each component at
    // its nearest level, but a colour that is more than faint keeps its
    // brightest component at least at the first step above black, so that a
    // dim red stays red instead of going black (the nearest colour of all
    // 256 would be a grey).
    static int indexOf(std::uint32_t rgb);
};

}  // namespace orvanth
