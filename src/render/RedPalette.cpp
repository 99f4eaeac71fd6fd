/*
 * Fills the low palette entries in one loop whose index is both entry number and red level.
 */
#include "render/RedPalette.h"

#include <cstdint>

namespace orvanth {

void loadRedPalette(Platform& platform) {
    constexpr int RED_RAMP_LENGTH = 64;
    for (int i = 0; i < RED_RAMP_LENGTH; ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        platform.writePaletteEntry(level, level, 0, 0);
    }
}

}  // namespace orvanth
