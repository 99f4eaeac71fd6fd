#pragma once

#include "geometry/Position.h"

namespace orvanth {

// The viewer, who never turns: its position, the velocity it drifts with when
// not following, and whether it follows the craft.
struct CameraState {
    Position position;
    Position drift;
    bool autoCentre = false;
};

}  // namespace orvanth
