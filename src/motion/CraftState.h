#pragma once

#include <cstdint>

#include "geometry/Position.h"
#include "motion/PositionLimit.h"

namespace orvanth {

// The craft's orientation (whole degrees, 0..359), its turn rates (degrees a
// frame), its speed (model units a frame along its nose) and its position.
struct CraftState {
    std::int16_t pitch = 0, yaw = 0, pitchRate = 0, yawRate = 0, speed = 0;
    Position position{0, 0, -260};
};

}  // namespace orvanth
