#pragma once

#include "app/ProgramState.h"
#include "motion/Camera.h"
#include "motion/CraftMotion.h"
#include "render/FramePresenter.h"

namespace orvanth::bench {

// One pass of the frame loop's own work on the program's state, drawing into
// any pixel sink: turn and move the craft, move the camera, transform and
// project, list and sort, then erase the last frame's lines and draw this
// frame's. The status text, the retrace wait and the key poll are left to
// the host-driven benchmark.
template <class PixelSink>
void runFrameSteps(ProgramState& s, PixelSink&& sink) {
    turnCraft(s.craft);
    s.rotation = rotationCoefficients(s.trig, s.craft.pitch, s.craft.yaw);
    moveCraft(s.craft, s.rotation);
    moveCamera(s.camera, s.craft.position);
    FrameProducts& frame = s.frame;
    transformAndProject(s.model, s.rotation, s.craft.position, s.camera.position, frame.projected,
                        frame.depthRange);
    buildDrawList(s.model, frame.projected, frame.drawList, frame.segmentDepth);
    sortFarToNear(frame.drawList, frame.segmentDepth);
    presentFrame(sink, s.model, s.frame, s.shades, s.camera.position.z, s.craft.position.z,
                 s.eraseList);
}

// The state as the program leaves it when the flight begins: tables built,
// craft and camera at their starting places, nothing drawn yet.
inline void startFlight(ProgramState& s) {
    buildTrigTables(s.trig);
    loadWireModel(s.model);
    buildShadeTables(s.shades);
    s.craft = CraftState{};
    s.camera = CameraState{};
    s.eraseList.count = 0;
}

}  // namespace orvanth::bench
