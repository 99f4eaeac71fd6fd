#pragma once

#include "motion/CameraState.h"
#include "motion/CraftState.h"
#include "platform/KeyResult.h"

namespace orvanth {

// Carries out the command of one upper-cased key result, if it has one:
// turning, speed, the camera's drift and auto-centre. Rates, speed and drift
// grow without limit and wrap around in 16 bits. The quit keys never get here.
void handleKey(const KeyResult& key, CraftState& craft, CameraState& camera);

}  // namespace orvanth
