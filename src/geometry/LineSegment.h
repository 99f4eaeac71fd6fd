#pragma once

#include <cstdint>

namespace orvanth {

// One straight edge of the wireframe, from (x1, y1, z1) to (x2, y2, z2), in
// model units.
struct LineSegment {
    std::int16_t x1, y1, z1, x2, y2, z2;
};

}  // namespace orvanth
