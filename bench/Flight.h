#pragma once

#include <cstdint>

namespace orvanth::bench {

// A flight the frame benchmarks repeat: the craft's turn rates from the start
// position, and after how many frames the picture repeats.
struct Flight {
    std::int16_t pitchRate;
    std::int16_t yawRate;
    int cycleFrames;
};

// The craft as the flight begins, every frame drawing the same picture.
constexpr Flight STANDING{0, 0, 1};
// Pitch one degree and yaw seven degrees a frame: both angles pass through
// every whole degree (7 and 360 have no common factor) in a 360-frame cycle.
constexpr Flight TURNING{1, 7, 360};

}  // namespace orvanth::bench
