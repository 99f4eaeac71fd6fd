/*
 * Checks how a craft turns and flies in one frame. turnCraft adds the rates to pitch and yaw and
 * brings them back into 0 to 359; moveCraft then steps the position along the nose by the speed,
 * cutting fractions and stopping each coordinate at POSITION_LIMIT. moveCraft takes its direction
 * from coefficients passed in, so these must be fetched after the turn, from trig tables that have
 * already been built.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "geometry/TrigTables.h"
#include "motion/CraftMotion.h"
#include "motion/CraftState.h"

namespace orvanth {
namespace {

class CraftMotionTest : public ::testing::Test {
protected:
    // rotationCoefficients looks its values up in these tables, so they must be filled before any
    // test moves a craft.
    void SetUp() override { buildTrigTables(trig); }
    // One frame's motion: turn, fetch the coefficients of the new angles, move.
    void runFrame(CraftState& craft) {
        turnCraft(craft);
        moveCraft(craft, rotationCoefficients(trig, craft.pitch, craft.yaw));
    }
    TrigTables trig;
};

TEST(CraftStateTest, StartsAtRestBeforeTheViewer) {
    const CraftState craft;
    EXPECT_EQ(craft.pitch, 0);
    EXPECT_EQ(craft.yaw, 0);
    EXPECT_EQ(craft.speed, 0);
    EXPECT_EQ(craft.position.x, 0);
    EXPECT_EQ(craft.position.y, 0);
    EXPECT_EQ(craft.position.z, -260);
}

struct TurnCase {
    std::int16_t angle, rate, turned;
};

TEST(TurnCraftTest, AnglesStayIn0To359) {
    // For the last two, -32768 is 91 whole turns back and 8 degrees more, giving 352, and 359 -
    // 32768 = -32409 is 90 turns back and 9 more, giving 351.
    const TurnCase cases[] = {
        {0, -1, 359},
        {359, 1, 0},
        {10, 400, 50},
        {5, -725, 0},  // 5 - 725 = -720, two whole turns back
        {0, 0, 0},
        // rate + angle wraps as 16 bits: 32767 + 10 is -32759, which reduces
        // to -359 and then 1 (unwrapped it would give 17).
        {10, 32767, 1},
        {0, -32768, 352},
        {359, -32768, 351},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " rate " << c.rate);
        // Pitch and yaw are turned on separate craft, so a rate applied to the wrong angle shows
        // up in the one that should stay 0.
        CraftState pitched;
        pitched.pitch = c.angle;
        pitched.pitchRate = c.rate;
        turnCraft(pitched);
        EXPECT_EQ(pitched.pitch, c.turned);
        EXPECT_EQ(pitched.yaw, 0);

        CraftState yawed;
        yawed.yaw = c.angle;
        yawed.yawRate = c.rate;
        turnCraft(yawed);
        EXPECT_EQ(yawed.yaw, c.turned);
        EXPECT_EQ(yawed.pitch, 0);
    }
}

struct MoveCase {
    const char* what;
    std::int16_t pitch, yaw, speed;
    std::int16_t dx, dy, dz;
};

TEST_F(CraftMotionTest, FliesAlongItsNoseWithTruncatedSteps) {
    // Pitched and yawed by 30, exact arithmetic gives x = 100 * 0.75 = 75; the coefficients'
    // limited precision lands just below that, and truncation makes it 74.
    const MoveCase cases[] = {
        {"level", 0, 0, 5, 5, 0, 0},
        {"yawed 30, fractions 4.33 and 2.5 dropped", 0, 30, 5, 4, 0, 2},
        {"backwards truncates toward zero", 0, 30, -5, -4, 0, -2},
        {"pitched 30", 30, 0, 5, 4, 2, 0},
        {"pitched and yawed", 30, 30, 100, 74, 50, 43},
        {"at rest whatever the angles", 156, 278, 0, 0, 0, 0},
        {"pointing straight back", 0, 180, 7, -7, 0, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        CraftState craft;
        craft.pitch = c.pitch;
        craft.yaw = c.yaw;
        craft.speed = c.speed;
        moveCraft(craft, rotationCoefficients(trig, c.pitch, c.yaw));
        EXPECT_EQ(craft.position.x, c.dx);
        EXPECT_EQ(craft.position.y, c.dy);
        EXPECT_EQ(craft.position.z, -260 + c.dz);
    }
}

TEST_F(CraftMotionTest, MovesWithTheAnglesOfTheSameFrame) {
    CraftState craft;
    craft.yawRate = 30;
    craft.speed = 5;
    // Moving with the old yaw of 0 would give x = 5 and leave z at -260.
    runFrame(craft);  // yaw 30 before moving
    EXPECT_EQ(craft.yaw, 30);
    EXPECT_EQ(craft.position.x, 4);
    EXPECT_EQ(craft.position.z, -258);
}

// A coordinate stops at the limit while the craft keeps pushing outward; the
// others keep moving.
TEST_F(CraftMotionTest, PositionStopsAtTheLimit) {
    CraftState craft;
    craft.yaw = 30;
    craft.speed = 5;
    // The first step of 4 already passes the limit, while z goes on by 2 a frame.
    craft.position = {31998, 0, -260};
    for (int frame = 1; frame <= 3; ++frame) {
        runFrame(craft);
        EXPECT_EQ(craft.position.x, POSITION_LIMIT);
        EXPECT_EQ(craft.position.z, -260 + 2 * frame);
    }

    CraftState backwards;
    backwards.speed = -5;
    backwards.position = {-31998, 0, 0};
    runFrame(backwards);
    runFrame(backwards);
    EXPECT_EQ(backwards.position.x, -POSITION_LIMIT);

    CraftState diving;
    diving.pitch = 90;
    diving.speed = 32767;  // the largest step, far past the limit in one frame
    diving.position = {0, 31000, 0};
    // 31000 + 32767 = 63767 would wrap to -1769 in 16 bits, so the limit has to be applied to the
    // wider sum. At pitch 90 nothing is left of the speed along x.
    runFrame(diving);
    EXPECT_EQ(diving.position.y, POSITION_LIMIT);
    EXPECT_EQ(diving.position.x, 0);
}

}  // namespace
}  // namespace orvanth
