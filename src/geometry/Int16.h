#pragma once

#include <cstdint>

namespace orvanth {

// The value modulo 65536 read as a signed 16-bit number: the two's-complement
// wrap of a 16-bit register. Sums that may leave the 16-bit range (a rate plus
// an angle, speed after a key press) are formed in 32 bits and narrowed here,
// so no signed overflow ever happens in the arithmetic itself.
constexpr std::int16_t wrap16(std::int32_t value) {
    const std::uint32_t low = static_cast<std::uint32_t>(value) & 0xFFFFu;
    const std::int32_t signedLow =
        low >= 0x8000u ? static_cast<std::int32_t>(low) - 0x10000 : static_cast<std::int32_t>(low);
    return static_cast<std::int16_t>(signedLow);
}

}  // namespace orvanth
