#pragma once

#include <cstdint>

namespace orvanth {

// Craft and drifting camera stay within -32000..32000 in every axis.
constexpr std::int16_t POSITION_LIMIT = 32000;

// A coordinate sum formed at full width, held back at the position limit.
constexpr std::int16_t clampToPositionLimit(std::int32_t coordinate) {
    if (coordinate > POSITION_LIMIT) {
        return POSITION_LIMIT;
    }
    if (coordinate < -POSITION_LIMIT) {
        return -POSITION_LIMIT;
    }
    return static_cast<std::int16_t>(coordinate);
}

}  // namespace orvanth
