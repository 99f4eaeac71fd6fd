#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace orvanth {

// Colours 0..63 become a ramp of pure red, entry i = (i, 0, 0) in 6-bit DAC
// components, written through the palette ports: the entry number to the
// write-index port, then red, green and blue to the data port.
template <class PortWriter>
void writeRedPalette(PortWriter& ports) {
    constexpr int RED_RAMP_LENGTH = 64;
    for (int i = 0; i < RED_RAMP_LENGTH; ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        ports.writePort(Platform::PALETTE_WRITE_INDEX_PORT, level);
        ports.writePort(Platform::PALETTE_DATA_PORT, level);
        ports.writePort(Platform::PALETTE_DATA_PORT, 0);
        ports.writePort(Platform::PALETTE_DATA_PORT, 0);
    }
}

// Loads the red ramp into the graphics mode's palette; colours 64..255 keep
// the mode's defaults.
void loadRedPalette(Platform& platform);

}  // namespace orvanth
