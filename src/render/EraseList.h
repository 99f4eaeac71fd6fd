#pragma once

#include <cstdint>

#include "geometry/WireModel.h"

namespace orvanth {

// A line as it was drawn: its two ends in drawing order, at full width, so
// that drawing it again in colour 0 sets exactly the same pixels.
struct DrawnLine {
    std::int32_t x1, y1, x2, y2;
};

// The lines drawn in the last frame, to be blackened in the next.
struct EraseList {
    DrawnLine lines[TABLE_CAPACITY];
    int count = 0;
};

}  // namespace orvanth
