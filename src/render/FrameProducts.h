#pragma once

#include <cstdint>

#include "geometry/Projection.h"
#include "geometry/WireModel.h"
#include "render/DepthOrder.h"

namespace orvanth {

// What a frame works out before it is drawn, overwritten every frame: the
// points on the screen with their rotated depths and the frame's depth range,
// and the segments to draw in drawing order with their depths.
struct FrameProducts {
    ProjectedPoints projected{};
    DepthRange depthRange{};
    DrawList drawList{};
    std::int16_t segmentDepth[TABLE_CAPACITY] = {};
};

}  // namespace orvanth
