#pragma once

#include <cstdint>

namespace orvanth {

// A 6-bit-per-component DAC entry, 0..63 each.
struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

}  // namespace orvanth
