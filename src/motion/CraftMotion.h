#pragma once

#include "geometry/TrigTables.h"
#include "motion/CraftState.h"

namespace orvanth {

// Advances pitch, then yaw, by its rate, keeping each angle in 0..359. The
// rate-plus-angle sum wraps as a 16-bit value before it is reduced.
void turnCraft(CraftState& craft);

// Moves the craft by its speed along its nose, the direction given by this
// frame's coefficients, z first, then x, then y, each held at the position limit.
void moveCraft(CraftState& craft, const RotationCoefficients& rotation);

}  // namespace orvanth
