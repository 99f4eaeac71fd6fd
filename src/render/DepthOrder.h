#pragma once

#include <cstdint>

#include "geometry/Projection.h"
#include "geometry/WireModel.h"

namespace orvanth {

// The segments to draw this frame, in drawing order.
struct DrawList {
    std::int16_t segments[TABLE_CAPACITY];
    int count;
};

// Lists, in segment order, every segment whose two ends were both projected,
// and sets its depth to the mean rotated z of its ends (truncated toward zero).
// A segment with one end too near the eye is dropped whole.
void buildDrawList(const WireModel& model, const ProjectedPoints& projected, DrawList& drawList,
                   std::int16_t segmentDepth[TABLE_CAPACITY]);

// Orders the list farthest (most negative depth) first with a Shell sort whose
// gaps halve from (count - 1) / 2 down to 1. Equal depths are never exchanged
// with each other, but the wide passes can reorder them, so this exact
// sequence decides which of two equally deep lines is drawn on top.
void sortFarToNear(DrawList& drawList, const std::int16_t segmentDepth[TABLE_CAPACITY]);

}  // namespace orvanth
