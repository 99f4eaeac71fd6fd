#include "render/ShadeTables.h"

namespace orvanth {

namespace {
// The distance over which the band darkens from shade 63 to shade 1.
constexpr std::int32_t SHADE_DISTANCE = 1500;
constexpr std::int32_t BRIGHTEST_SHADE = 63;
}  // namespace

void buildShadeTables(ShadeTables& tables) {
    for (int i = 0; i < SHADE_COUNT; ++i) {
        tables.shadeSpan[i] = static_cast<std::int16_t>((i * 4) / 8);
        tables.shadeBase[i] = static_cast<std::int16_t>(i - tables.shadeSpan[i]);
    }
}

std::optional<std::uint8_t> segmentColour(const ShadeTables& tables, std::int16_t depth,
                                          const DepthRange& depthRange, std::int16_t cameraZ,
                                          std::int16_t craftZ) {
    // Mean depth of the segment relative to the camera, negative in front of the eye.
    const std::int32_t w = static_cast<std::int32_t>(depth) + craftZ - cameraZ;
    if (w <= FAR_LIMIT) {
        return std::nullopt;
    }
    const std::int32_t shade = BRIGHTEST_SHADE - (w * -BRIGHTEST_SHADE) / SHADE_DISTANCE;
    // A segment in the draw list has both ends at least the near limit in
    // front of the eye, so its shade is at most 63. Anything nearer would
    // index past the tables and is not drawn.
    if (shade >= SHADE_COUNT) {
        return std::nullopt;
    }
    // The craft's points never lie in one plane, so zSpan is not 0; a flat
    // range puts every segment at the dark end of its band.
    const std::int32_t placeInCraft =
        depthRange.zSpan != 0
            ? ((static_cast<std::int32_t>(depth) - depthRange.zMin) * tables.shadeSpan[shade]) /
                  depthRange.zSpan
            : 0;
    return static_cast<std::uint8_t>(placeInCraft + tables.shadeBase[shade]);
}

}  // namespace orvanth
