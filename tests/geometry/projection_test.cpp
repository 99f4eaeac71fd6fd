#include "geometry/Projection.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "geometry/TrigTables.h"
#include "geometry/WireModel.h"

namespace orvanth {
namespace {

class ProjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        buildTrigTables(trig);
        loadWireModel(model);
    }
    void project(std::int16_t pitch, std::int16_t yaw, Position craft, Position camera) {
        transformAndProject(model, rotationCoefficients(trig, pitch, yaw), craft, camera, projected,
                            range);
    }
    TrigTables trig;
    WireModel model;
    ProjectedPoints projected;
    DepthRange range;
};

struct ProjectedCase {
    int point;
    std::int32_t x, y;
};

TEST_F(ProjectionTest, StartPositionPlacesCraftInFrontOfTheViewer) {
    project(0, 0, {0, 0, -260}, {0, 0, 0});
    const ProjectedCase cases[] = {
        {0, 17, 116},   // (-157, 22, 39)
        {1, 17, 87},    // (-157, -18, 39)
        {8, 190, 131},  // (33, 42, 39)
        {7, 335, 108},  // (193, 12, 39), off the right edge
    };
    for (const ProjectedCase& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(projected.screenX[c.point], c.x);
        EXPECT_EQ(projected.screenY[c.point], c.y);
        EXPECT_EQ(projected.rotatedZ[c.point], model.points.pz[c.point]);
    }
    EXPECT_EQ(range.zMin, -56);
    EXPECT_EQ(range.zSpan, 97);
    for (int k = 0; k < model.usedPointCount; ++k) {
        EXPECT_NE(projected.screenX[model.usedPoints[k]], NOT_VISIBLE) << model.usedPoints[k];
    }
}

// One degree of yaw turns the nose point (193, 12, 39) to rotated x 192 and
// rotated z 42, depth -218 from the camera.
TEST_F(ProjectionTest, YawTurnsTheNoseTowardTheViewer) {
    project(0, 1, {0, 0, -260}, {0, 0, 0});
    EXPECT_EQ(projected.rotatedZ[7], 42);
    EXPECT_EQ(projected.screenX[7], 337);
    EXPECT_EQ(projected.screenY[7], 109);
}

// With the camera 55 units behind the craft's centre, rotated z 41 lands at
// camera depth -14, too near to project, while 40 lands at -15 and projects.
// Points that are not projected still count toward the depth range.
TEST_F(ProjectionTest, PointsNearerThanTheNearLimitAreNotVisible) {
    project(0, 0, {0, 0, -260}, {0, 0, -205});
    int hidden = 0;
    for (int k = 0; k < model.usedPointCount; ++k) {
        const int p = model.usedPoints[k];
        SCOPED_TRACE(p);
        if (model.points.pz[p] > 40) {
            EXPECT_EQ(projected.screenX[p], NOT_VISIBLE);
            EXPECT_EQ(projected.screenY[p], 0);
            ++hidden;
        } else {
            EXPECT_NE(projected.screenX[p], NOT_VISIBLE);
        }
    }
    EXPECT_GT(hidden, 0);
    EXPECT_EQ(range.zMin, -56);
    EXPECT_EQ(range.zSpan, 97);
}

struct CameraPointCase {
    const char* what;
    std::int32_t wx, wy, wz;
    std::int32_t x, y;
};

TEST(ProjectPointTest, NearLimitPlaneAndTruncation) {
    const CameraPointCase cases[] = {
        // r = -16403 at the near limit: 1 unit right becomes 1 + 12 pixels right.
        {"at the near limit", 1, 1, -15, 173, 110},
        {"just inside the near limit", 1, 1, -14, NOT_VISIBLE, 0},
        {"beside the eye", 5, 5, 0, NOT_VISIBLE, 0},
        {"behind the eye", 5, 5, 40, NOT_VISIBLE, 0},
        // On the picture plane r = 0: one unit is one pixel across, 4/5 down.
        {"on the picture plane", 37, 10, -200, 197, 108},
        // -24 / 10 truncates toward zero to -2, not down to -3.
        {"above the centre truncates toward zero", -3, -3, -200, 157, 98},
        {"twice the plane distance halves", -100, 50, -400, 110, 120},
    };
    for (const CameraPointCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenPoint s = projectPoint(c.wx, c.wy, c.wz);
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
    }
}

// The farthest a point can be (craft and camera at opposite position limits)
// and the nearest projected point far off centre must not overflow 32 bits.
TEST(ProjectPointTest, ExtremeDistancesStayInRange) {
    // r = 1325: 64200 - 63958 + 160 across, (-64200 + 63958) * 4/5 + 100 down.
    const ScreenPoint far = projectPoint(64200, -64200, -64300);
    EXPECT_EQ(far.x, 402);
    EXPECT_EQ(far.y, -93);
    // r = -16403: the product 64200 * 16403 is above 2^30.
    const ScreenPoint near = projectPoint(-64200, 64200, -15);
    EXPECT_EQ(near.x, -64200 - 791783 + 160);
    EXPECT_EQ(near.y, ((64200 + 791783) * 8) / 10 + 100);
}

}  // namespace
}  // namespace orvanth
