#pragma once

#include <cstdint>

#include "app/FrameRateMeter.h"
#include "geometry/Projection.h"
#include "geometry/TrigTables.h"
#include "geometry/WireModel.h"
#include "motion/CameraState.h"
#include "motion/CraftState.h"
#include "render/DepthOrder.h"
#include "render/EraseList.h"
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
    ProjectedPoints projected{};
    DepthRange depthRange{};
    DrawList drawList{};
    std::int16_t segmentDepth[TABLE_CAPACITY] = {};

    // Carried from one frame to the next.
    EraseList eraseList{};
    FrameRateMeter meter{};
};

}  // namespace orvanth
