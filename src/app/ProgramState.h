#pragma once

#include "app/FrameRateMeter.h"
#include "geometry/TrigTables.h"
#include "geometry/WireModel.h"
#include "motion/CameraState.h"
#include "motion/CraftState.h"
#include "render/EraseList.h"
#include "render/FrameProducts.h"
#include "render/ShadeTables.h"

namespace orvanth {

// Every table and record the program owns, made once at start-up and kept
// for the whole run. Nothing here is allocated while the frame loop runs.
struct ProgramState {
    // Built at start-up, never changed afterwards.
    TrigTables trig{};
    WireModel model{};
    ShadeTables shades{};

    // Changed by motion and key commands.
    CraftState craft{};
    CameraState camera{};

    // Rebuilt every frame.
    RotationCoefficients rotation{};
    FrameProducts frame{};

    // Carried from one frame to the next.
    EraseList eraseList{};
    FrameRateMeter meter{};
};

}  // namespace orvanth
