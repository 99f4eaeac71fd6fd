/*
 * Checks the tables loadWireModel fills in: the segments, the points at their ends, the links from
 * segments to points and the list of points in use. The fixture loads a fresh model for each test.
 * Two tests pin exact links and list order; the others compare coordinates between the tables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "geometry/WireModel.h"

namespace orvanth {
namespace {

// Copies the first count entries, so that one EXPECT_EQ compares length and contents and prints
// both lists on failure.
std::vector<int> asVector(const std::int16_t* values, int count) {
    return std::vector<int>(values, values + count);
}

class WireModelTest : public ::testing::Test {
protected:
    void SetUp() override { loadWireModel(model); }
    WireModel model;
};

TEST_F(WireModelTest, PointTableHoldsBothEndsOfEverySegment) {
    ASSERT_EQ(model.segmentCount, 45);
    // Segment i owns entries 2i and 2i + 1, so 45 segments fill entries 0 to 89.
    for (int i = 0; i < model.segmentCount; ++i) {
        SCOPED_TRACE(i);
        const LineSegment& s = model.segments[i];
        EXPECT_EQ(model.points.px[2 * i], s.x1);
        EXPECT_EQ(model.points.py[2 * i], s.y1);
        EXPECT_EQ(model.points.pz[2 * i], s.z1);
        EXPECT_EQ(model.points.px[2 * i + 1], s.x2);
        EXPECT_EQ(model.points.py[2 * i + 1], s.y2);
        EXPECT_EQ(model.points.pz[2 * i + 1], s.z2);
    }
}

TEST_F(WireModelTest, SegmentsLinkToTheFirstEntryWithTheirCoordinates) {
    // Segment 7 has its own start entry, 14, but links to 13, the end of segment 6, which holds
    // the same coordinates earlier in the table. Its end links back to entry 0.
    const std::vector<int> expectedStart = {
        0,  1,  3,  5,  8,  9,  11, 13, 13, 17, 17, 21, 21, 25, 25, 29, 13, 7, 36, 37, 39, 42, 44,
        45, 48, 49, 52, 54, 55, 58, 59, 61, 63, 8,  9,  0,  11, 71, 76, 78, 7, 8,  81, 9,  29};
    const std::vector<int> expectedEnd = {
        1,  3,  5,  7,  9,  11, 13, 0,  17, 1,  21, 3,  25, 5,  29, 7,  29, 0,  37, 39, 41, 43, 45,
        47, 49, 51, 53, 55, 57, 59, 61, 63, 58, 52, 57, 71, 71, 8,  77, 79, 81, 81, 85, 85, 85};
    EXPECT_EQ(asVector(model.startPoint, model.segmentCount), expectedStart);
    EXPECT_EQ(asVector(model.endPoint, model.segmentCount), expectedEnd);
}

TEST_F(WireModelTest, UsedPointsListEachSharedPointOnceInOrderOfFirstReference) {
    // Taking start then end, segment by segment, gives 0, 1, then 1 again, which is skipped, then
    // 3. The 90 entries come down to 41.
    const std::vector<int> expected = {0,  1,  3,  5,  7,  8,  9,  11, 13, 17, 21, 25, 29, 36,
                                       37, 39, 41, 42, 43, 44, 45, 47, 48, 49, 51, 52, 53, 54,
                                       55, 57, 58, 59, 61, 63, 71, 76, 77, 78, 79, 81, 85};
    EXPECT_EQ(model.usedPointCount, 41);
    EXPECT_EQ(asVector(model.usedPoints, model.usedPointCount), expected);
}

// Shared ends really are shared: each link points at the segment's own
// coordinates, and no two used points lie in the same place.
TEST_F(WireModelTest, UsedPointsAreDistinctPlacesCarryingTheSegmentEnds) {
    const PointTable& p = model.points;
    for (int i = 0; i < model.segmentCount; ++i) {
        SCOPED_TRACE(i);
        const LineSegment& s = model.segments[i];
        const int a = model.startPoint[i];
        const int b = model.endPoint[i];
        EXPECT_EQ((std::vector<int>{p.px[a], p.py[a], p.pz[a]}),
                  (std::vector<int>{s.x1, s.y1, s.z1}));
        EXPECT_EQ((std::vector<int>{p.px[b], p.py[b], p.pz[b]}),
                  (std::vector<int>{s.x2, s.y2, s.z2}));
    }
    // Starting n past m compares each pair once and no point with itself.
    for (int m = 0; m < model.usedPointCount; ++m) {
        for (int n = m + 1; n < model.usedPointCount; ++n) {
            const int u = model.usedPoints[m];
            const int v = model.usedPoints[n];
            EXPECT_FALSE(p.px[u] == p.px[v] && p.py[u] == p.py[v] && p.pz[u] == p.pz[v])
                << u << " and " << v;
        }
    }
}

}  // namespace
}  // namespace orvanth
