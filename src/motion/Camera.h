#pragma once

#include "geometry/Position.h"
#include "motion/CameraState.h"

namespace orvanth {

// Following: closes a quarter of the distance to the point 200 units behind
// the craft in each axis. Drifting: moves by the drift, z first, then x, then
// y, each held at the position limit.
void moveCamera(CameraState& camera, const Position& craft);

}  // namespace orvanth
