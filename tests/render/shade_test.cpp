/*
 * Checks how a segment's depth becomes a colour. The distance w picks a shade, and the segment's
 * place in the craft's depth range picks a colour within that shade's band. The tables are tested
 * alone first, then chosen depths, then a whole prepared frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "FramePipeline.h"
#include "render/ShadeTables.h"

namespace orvanth {
namespace {

TEST(ShadeTablesTest, EachBandSpansAboutHalfItsShade) {
    ShadeTables t;
    buildShadeTables(t);
    EXPECT_EQ(t.shadeSpan[0], 0);
    EXPECT_EQ(t.shadeBase[0], 0);
    EXPECT_EQ(t.shadeSpan[1], 0);
    EXPECT_EQ(t.shadeBase[1], 1);
    EXPECT_EQ(t.shadeSpan[2], 1);
    EXPECT_EQ(t.shadeBase[2], 1);
    // An odd shade gives its extra step to the base: 63 splits into 32 and 31.
    EXPECT_EQ(t.shadeSpan[63], 31);
    EXPECT_EQ(t.shadeBase[63], 32);
    for (int i = 0; i < SHADE_COUNT; ++i) {
        EXPECT_EQ(t.shadeBase[i] + t.shadeSpan[i], i) << i;  // a band ends on its shade
    }
}

// w is depth + craftZ - cameraZ, so -56 - 260 - 1183 gives -1499. The nearest depth is zMin +
// zSpan: -56 + 97 = 41.
struct ColourCase {
    const char* what;
    std::int16_t depth, zMin, zSpan, cameraZ, craftZ;
    std::optional<std::uint8_t> colour;
};

TEST(SegmentColourTest, DistancePicksTheBandAndCraftDepthTheColour) {
    ShadeTables t;
    buildShadeTables(t);
    // At shade 63, depth -8 lies 48 of 97 into the range, so 15 of the span 31 is added to base
    // 32, giving 47.
    const ColourCase cases[] = {
        {"far face at the start, shade 50", -56, -56, 97, 0, -260, 25},
        {"near face at the start, shade 54", 41, -56, 97, 0, -260, 54},
        {"w -1499: shade 1", -56, -56, 97, 1183, -260, 1},
        {"w -1500: not drawn", -56, -56, 97, 1184, -260, std::nullopt},
        {"beyond the far limit", 41, -56, 97, 30000, -260, std::nullopt},
        {"w -15, far side: shade 63", -56, -56, 97, -301, -260, 32},
        {"w -15, near side: shade 63", 41, -56, 97, -204, -260, 63},
        {"w -15, middle", -8, -56, 97, -253, -260, 47},
        // w = d + cz - kz at full width: 16 bits would wrap to far.
        {"camera and craft at opposite limits", 0, -56, 97, 32000, -32000, std::nullopt},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(segmentColour(t, c.depth, {c.zMin, c.zSpan}, c.cameraZ, c.craftZ), c.colour);
    }
}

TEST(SegmentColourTest, StartPositionColoursLieBetween25And54) {
    FramePipeline frame;
    frame.prepare();
    // If no segment were listed, these start values would fail the final checks.
    int lowest = 255, highest = 0;
    for (int n = 0; n < frame.drawList.count; ++n) {
        const int s = frame.drawList.segments[n];
        const std::optional<std::uint8_t> colour =
            segmentColour(frame.shades, frame.segmentDepth[s], frame.depthRange,
                          frame.camera.position.z, frame.craft.position.z);
        // Ends the test before an empty colour is dereferenced.
        ASSERT_TRUE(colour.has_value()) << s;
        lowest = std::min<int>(lowest, *colour);
        highest = std::max<int>(highest, *colour);
    }
    EXPECT_EQ(lowest, 25);
    EXPECT_EQ(highest, 54);
}

}  // namespace
}  // namespace orvanth
