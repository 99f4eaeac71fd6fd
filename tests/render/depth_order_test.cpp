#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "FramePipeline.h"
#include "render/DepthOrder.h"

namespace orvanth {
namespace {

std::vector<int> listed(const DrawList& list) {
    return std::vector<int>(list.segments, list.segments + list.count);
}

TEST(DepthOrderTest, StartPositionDrawsTheFarFaceFirst) {
    FramePipeline frame;
    frame.prepare();
    ASSERT_EQ(frame.drawList.count, 45);
    const std::vector<int> order = listed(frame.drawList);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5),
              (std::vector<int>{5, 12, 6, 14, 8}));
    EXPECT_EQ(frame.segmentDepth[order.front()], -56);
    EXPECT_EQ(frame.segmentDepth[order.back()], 41);
    for (int n = 1; n < frame.drawList.count; ++n) {
        EXPECT_LE(frame.segmentDepth[order[n - 1]], frame.segmentDepth[order[n]]) << n;
    }
}

// Small hand-made frames: a few segments with chosen end depths.
class SmallDrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadWireModel(model);
        for (int p = 0; p < TABLE_CAPACITY; ++p) {
            projected.screenX[p] = NOT_VISIBLE;
            projected.screenY[p] = 0;
            projected.rotatedZ[p] = 0;
        }
    }
    // Makes segment i visible with its ends at these rotated depths.
    void showSegment(int i, std::int16_t startZ, std::int16_t endZ) {
        const int a = model.startPoint[i];
        const int b = model.endPoint[i];
        projected.screenX[a] = 10;
        projected.screenX[b] = 20;
        projected.rotatedZ[a] = startZ;
        projected.rotatedZ[b] = endZ;
    }
    WireModel model;
    ProjectedPoints projected;
    DrawList list;
    std::int16_t depth[TABLE_CAPACITY] = {};
};

TEST_F(SmallDrawListTest, DepthIsTheMeanTruncatedTowardZero) {
    showSegment(18, -3, 0);   // points 36 and 37
    showSegment(22, -3, -2);  // points 44 and 45
    showSegment(24, 7, 8);    // points 48 and 49
    buildDrawList(model, projected, list, depth);
    EXPECT_EQ(listed(list), (std::vector<int>{18, 22, 24}));
    EXPECT_EQ(depth[18], -1);
    EXPECT_EQ(depth[22], -2);
    EXPECT_EQ(depth[24], 7);
}

// Segment 1 runs from point 1, which segment 0 shares, to point 3, which is
// not projected: it is dropped whole, as are the others touching points 0, 1.
TEST_F(SmallDrawListTest, SegmentWithOneHiddenEndIsDropped) {
    showSegment(0, -10, -10);
    buildDrawList(model, projected, list, depth);
    EXPECT_EQ(listed(list), (std::vector<int>{0}));
}

TEST_F(SmallDrawListTest, TwoOrFewerSegmentsSortSafely) {
    showSegment(18, 20, 20);
    showSegment(24, -30, -30);
    buildDrawList(model, projected, list, depth);
    sortFarToNear(list, depth);
    EXPECT_EQ(listed(list), (std::vector<int>{24, 18}));

    list.count = 1;
    sortFarToNear(list, depth);
    EXPECT_EQ(list.segments[0], 24);
    list.count = 0;
    sortFarToNear(list, depth);
    EXPECT_EQ(list.count, 0);
}

// The gap-2 pass moves segment 0 behind segment 1 although both have depth
// 1, and the gap-1 pass never exchanges equal depths: 1 is drawn before 0,
// where an order-keeping sort would draw 0 first.
TEST(SortFarToNearTest, WideGapsReorderEqualDepths) {
    std::int16_t depth[TABLE_CAPACITY] = {};
    depth[0] = 1;
    depth[1] = 1;
    depth[2] = 0;
    depth[3] = 2;
    depth[4] = 2;
    DrawList list{{0, 1, 2, 3, 4}, 5};
    sortFarToNear(list, depth);
    EXPECT_EQ(listed(list), (std::vector<int>{2, 1, 0, 3, 4}));
}

// A full list in reverse order, the most exchanges the sort can meet.
TEST(SortFarToNearTest, ReversedListComesOutAscending) {
    std::int16_t depth[TABLE_CAPACITY] = {};
    DrawList list{};
    list.count = 45;
    for (int i = 0; i < 45; ++i) {
        list.segments[i] = static_cast<std::int16_t>(i);
        depth[i] = static_cast<std::int16_t>(100 - 3 * i);
    }
    sortFarToNear(list, depth);
    for (int n = 0; n < 45; ++n) {
        EXPECT_EQ(list.segments[n], 44 - n);
    }
}

}  // namespace
}  // namespace orvanth
