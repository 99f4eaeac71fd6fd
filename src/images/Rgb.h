#pragma once

#include <array>
#include <cstdint>

namespace orvanth {

// An 8-bit-per-component colour, as image files store them.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

using RgbPalette = std::array<Rgb, 256>;

}  // namespace orvanth
