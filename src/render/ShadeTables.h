#pragma once

#include <cstdint>
#include <optional>

#include "geometry/Projection.h"

namespace orvanth {

constexpr int SHADE_COUNT = 64;
// A segment whose mean depth relative to the camera is at or below this is
// too far away to be drawn.
constexpr std::int32_t FAR_LIMIT = -1500;

// Per shade (0..63, the brightest red of a segment's band): how many colours
// the band spans and the dark colour it starts at. The band runs from
// shadeBase up to the shade itself, about half of it.
struct ShadeTables {
    std::int16_t shadeSpan[SHADE_COUNT];
    std::int16_t shadeBase[SHADE_COUNT];
};

void buildShadeTables(ShadeTables& tables);

// The colour (1..63) of a segment of this depth: its distance from the camera
// picks the band, darker farther away; its place within the craft's depth
// range picks the colour within the band, brighter on the near side. Empty
// when the segment lies at or beyond FAR_LIMIT and is not drawn.
std::optional<std::uint8_t> segmentColour(const ShadeTables& tables, std::int16_t depth,
                                          const DepthRange& depthRange, std::int16_t cameraZ,
                                          std::int16_t craftZ);

}  // namespace orvanth
