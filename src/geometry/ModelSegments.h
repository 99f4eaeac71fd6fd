#pragma once

#include "geometry/LineSegment.h"

namespace orvanth {

// The craft has 45 edges.
constexpr int SEGMENT_COUNT = 45;

// The craft's edges in loading order. +x runs from tail to nose, +y down the
// screen when unrotated, +z across the craft toward the viewer at the start.
extern const LineSegment MODEL_SEGMENTS[SEGMENT_COUNT];

}  // namespace orvanth
