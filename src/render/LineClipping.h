#pragma once

#include <cstdint>

namespace orvanth {

// A line cut to the 320 x 200 screen; when visible, both ends lie on it.
struct ClippedLine {
    bool visible;
    std::int32_t xa, ya, xb, yb;
};

// Cohen-Sutherland against x 0..319, y 0..199. The point that is moved onto an
// edge is always the first one of the pair as it stands (the pair is exchanged
// once the first lies inside), so the result depends on the order of the ends.
ClippedLine clipLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

}  // namespace orvanth
