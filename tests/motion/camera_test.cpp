/*
 * Checks the camera's movement, one moveCamera call per frame, in its two modes. With autoCentre
 * set, the camera closes in on a point 200 units from the craft along z and ignores its drift;
 * otherwise the drift is added to the position and each coordinate stops at POSITION_LIMIT. Both
 * modes work on the same CameraState, so position and drift carry over when the mode changes.
 */
#include "motion/Camera.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "motion/CameraState.h"
#include "motion/PositionLimit.h"

namespace orvanth {
namespace {

const Position CRAFT_AT_START{0, 0, -260};

// Following closes a quarter of the distance to 200 units behind the craft
// each frame and settles 3 short of it, at -57 rather than -60.
TEST(CameraTest, FollowingSettlesShortOfTheCraft) {
    CameraState camera;
    camera.autoCentre = true;
    // The target is -260 + 200 = -60. The first step is -60 / 4 = -15, the second -45 / 4, cut to
    // -11, which gives -26. At -57 the remaining -3 / 4 is 0, so the camera stays there.
    const std::vector<int> expected = {-15, -26, -34, -40, -45, -48, -51,
                                       -53, -54, -55, -56, -57, -57, -57};
    std::vector<int> kz;
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        moveCamera(camera, CRAFT_AT_START);
        kz.push_back(camera.position.z);
        EXPECT_EQ(camera.position.x, 0);
        EXPECT_EQ(camera.position.y, 0);
    }
    EXPECT_EQ(kz, expected);
}

struct FollowCase {
    const char* what;
    Position camera, craft, next;
};

TEST(CameraTest, FollowingStepsTruncateTowardZero) {
    // Rounding down would turn -7 / 4 into -2 instead of -1. In the last case the x distance of
    // 64000 does not fit in 16 signed bits, and z ends at 32050, so following does not stop at
    // POSITION_LIMIT as drifting does.
    const FollowCase cases[] = {
        {"quarters of -7 and 7", {0, 0, -200}, {-7, 7, -400}, {-1, 1, -200}},
        {"within 3 stays", {3, -3, -197}, {0, 0, -400}, {3, -3, -197}},
        {"from the far limits",
         {-32000, 32000, 32000},
         {32000, -32000, 32000},
         {-16000, 16000, 32050}},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.what);
        CameraState camera;
        camera.autoCentre = true;
        camera.position = c.camera;
        camera.drift = {9, 9, 9};
        moveCamera(camera, c.craft);
        EXPECT_EQ(camera.position.x, c.next.x);
        EXPECT_EQ(camera.position.y, c.next.y);
        EXPECT_EQ(camera.position.z, c.next.z);
        EXPECT_EQ(camera.drift.x, 9);  // following leaves the drift alone
    }
}

TEST(CameraTest, DriftMovesTheCameraAndStopsAtTheLimit) {
    CameraState camera;
    camera.drift = {2, 0, 0};
    moveCamera(camera, CRAFT_AT_START);
    moveCamera(camera, CRAFT_AT_START);
    EXPECT_EQ(camera.position.x, 4);
    EXPECT_EQ(camera.position.y, 0);
    EXPECT_EQ(camera.position.z, 0);

    camera.position = {31999, -31999, 100};
    // On z, 100 - 32768 = -32668 is past the limit, though it would still fit in 16 bits.
    camera.drift = {2, -2, -32768};
    moveCamera(camera, CRAFT_AT_START);
    EXPECT_EQ(camera.position.x, POSITION_LIMIT);
    EXPECT_EQ(camera.position.y, -POSITION_LIMIT);
    EXPECT_EQ(camera.position.z, -POSITION_LIMIT);
    moveCamera(camera, CRAFT_AT_START);
    EXPECT_EQ(camera.position.x, POSITION_LIMIT);
}

// Switching following off keeps the camera where following left it, and the
// stored drift applies again from then on.
TEST(CameraTest, SwitchingModesKeepsPositionAndDrift) {
    CameraState camera;
    camera.drift = {0, 0, 2};
    camera.autoCentre = true;
    for (int frame = 0; frame < 3; ++frame) {
        moveCamera(camera, CRAFT_AT_START);
    }
    EXPECT_EQ(camera.position.z, -34);
    camera.autoCentre = false;
    moveCamera(camera, CRAFT_AT_START);
    // Three following frames give -15, -26 and -34; one drift step of 2 then gives -32.
    EXPECT_EQ(camera.position.z, -32);
    EXPECT_EQ(camera.drift.z, 2);
}

}  // namespace
}  // namespace orvanth
