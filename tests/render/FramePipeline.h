#pragma once

#include <cstdint>

#include "geometry/Projection.h"
#include "geometry/TrigTables.h"
#include "geometry/WireModel.h"
#include "motion/CameraState.h"
#include "motion/CraftMotion.h"
#include "motion/CraftState.h"
#include "render/DepthOrder.h"
#include "render/FrameProducts.h"
#include "render/ShadeTables.h"

namespace orvanth {

// The tables and per-frame products of one frame up to the point where it is
// drawn, for tests of ordering, colour and presentation.
struct FramePipeline : FrameProducts {
    TrigTables trig;
    WireModel model;
    ShadeTables shades;
    CraftState craft;
    CameraState camera;

    FramePipeline() {
        buildTrigTables(trig);
        loadWireModel(model);
        buildShadeTables(shades);
    }

    // Projects, lists and sorts with the craft and camera as they stand.
    void prepare() {
        transformAndProject(model, rotationCoefficients(trig, craft.pitch, craft.yaw),
                            craft.position, camera.position, projected, depthRange);
        buildDrawList(model, projected, drawList, segmentDepth);
        sortFarToNear(drawList, segmentDepth);
    }

    // Turns and moves the craft one frame, then prepares it.
    void advance() {
        turnCraft(craft);
        moveCraft(craft, rotationCoefficients(trig, craft.pitch, craft.yaw));
        prepare();
    }
};

}  // namespace orvanth
