// The two clocks of the PC: the BIOS tick count (1193182 / 65536 ticks a
// second) and the display refresh (70.086 a second) with its retrace status.

#include <gtest/gtest.h>

#include <cstdint>

#include "CaseName.h"
#include "pc/EmulatedPc.h"

namespace orvanth {
namespace {

// --- Tick count ------------------------------------------------------------------

struct TickCase {
    const char* what;
    std::uint64_t nanoseconds;
    std::uint8_t lowByte;
};

class TickCount : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickCount, IsTheLowByteOfTheWholeTicks) {
    EmulatedPc pc;
    pc.setTime(GetParam().nanoseconds);
    EXPECT_EQ(pc.platform().tickCountLowByte(), GetParam().lowByte);
}

// Tick n begins at n * 65536 * 10^9 / 1193182 ns, rounded up.
INSTANTIATE_TEST_SUITE_P(
    Times, TickCount,
    ::testing::Values(TickCase{"start", 0, 0}, TickCase{"just before the first tick", 54925401, 0},
                      TickCase{"first tick", 54925402, 1},
                      TickCase{"frame 20 at 20 over 70.086 s", 285363697, 5},
                      TickCase{"just before the low byte wraps", 14060902695, 255},
                      TickCase{"tick 256 wraps to 0", 14060902696, 0},
                      TickCase{"tick 257", 14115828097, 1},
                      TickCase{"one hour is tick 65543", 3600000000000, 65543 % 256},
                      TickCase{"latest time", UINT64_MAX, 0x0D}),
    caseName<TickCase>);

// --- Display refresh and retrace ---------------------------------------------------

// Refresh k begins at k * 10^12 / 70086 ns, rounded up.
constexpr std::uint64_t REFRESH_1 = 14268185;
constexpr std::uint64_t REFRESH_2 = 28536370;
constexpr std::uint64_t REFRESH_10 = 142681849;
constexpr std::uint64_t REFRESH_11 = 156950033;

TEST(DisplayClock, FirstReadAtTimeZeroIsNotInRetrace) {
    EmulatedPc pc;
    EXPECT_FALSE(pc.platform().retraceInProgress());
    EXPECT_EQ(pc.nextRefreshTime(), REFRESH_1);
}

TEST(DisplayClock, ExactlyOneReadPerRefreshIsInRetrace) {
    EmulatedPc pc;
    pc.setTime(REFRESH_1 - 1);
    EXPECT_FALSE(pc.platform().retraceInProgress());
    pc.setTime(pc.nextRefreshTime());
    EXPECT_EQ(pc.time(), REFRESH_1);
    EXPECT_TRUE(pc.platform().retraceInProgress());
    EXPECT_FALSE(pc.platform().retraceInProgress());
    EXPECT_FALSE(pc.platform().retraceInProgress());
}

TEST(DisplayClock, OversleepingGivesOneRetraceNotABacklog) {
    EmulatedPc pc;
    pc.setTime(REFRESH_10 + 5000);
    EXPECT_TRUE(pc.platform().retraceInProgress());
    EXPECT_FALSE(pc.platform().retraceInProgress());
    EXPECT_EQ(pc.nextRefreshTime(), REFRESH_11);
}

TEST(DisplayClock, NextRefreshFromTheStartOfARefreshIsTheOneAfter) {
    EmulatedPc pc;
    pc.setTime(REFRESH_10);
    EXPECT_EQ(pc.nextRefreshTime(), REFRESH_11);
}

// A host that moves time only to the next refresh, frame after frame, draws
// frame N at N / 70.086 s: after 70086 frames exactly one second has passed.
TEST(DisplayClock, FrameNIsDrawnAtNOver70086Seconds) {
    EmulatedPc pc;
    for (int frame = 1; frame <= 70086; ++frame) {
        pc.setTime(pc.nextRefreshTime());
        ASSERT_TRUE(pc.platform().retraceInProgress()) << "frame " << frame;
        ASSERT_FALSE(pc.platform().retraceInProgress()) << "frame " << frame;
        if (frame == 20) {
            EXPECT_EQ(pc.time(), 285363697u);
        }
    }
    EXPECT_EQ(pc.time(), 1000000000000u);
}

TEST(DisplayClock, StatusPortBits) {
    EmulatedPc pc;
    pc.setTime(REFRESH_1);
    EXPECT_EQ(pc.platform().readPort(Platform::INPUT_STATUS_PORT), 0x09);  // retrace, display off
    EXPECT_EQ(pc.platform().readPort(Platform::INPUT_STATUS_PORT), 0x00);
    EXPECT_EQ(pc.platform().readPort(0x3C9), 0xFF);
}

TEST(DisplayClock, InstancesKeepTheirOwnRetrace) {
    EmulatedPc first;
    EmulatedPc second;
    first.setTime(REFRESH_1);
    second.setTime(REFRESH_1);
    EXPECT_TRUE(first.platform().retraceInProgress());
    EXPECT_TRUE(second.platform().retraceInProgress());
    first.setTime(REFRESH_10);
    EXPECT_TRUE(first.platform().retraceInProgress());
    EXPECT_FALSE(second.platform().retraceInProgress());
    EXPECT_EQ(second.nextRefreshTime(), REFRESH_2);
}

// A host that sets the display's pace: a retrace only when it begins a
// refresh, one for each, however much time passes; the tick count keeps
// the PC's time; and back on the PC's own refreshes, the clock rules again.
TEST(DisplayClock, RefreshFromTheHostComesOnlyWhenTheHostBeginsIt) {
    EmulatedPc pc;
    pc.setRefreshFromHost(true);
    pc.setTime(REFRESH_10);
    EXPECT_FALSE(pc.platform().retraceInProgress());
    pc.beginRefresh();
    pc.beginRefresh();  // two before a read are one refresh
    EXPECT_TRUE(pc.platform().retraceInProgress());
    EXPECT_FALSE(pc.platform().retraceInProgress());
    pc.setTime(1'000'000'000);
    EXPECT_FALSE(pc.platform().retraceInProgress());
    EXPECT_EQ(pc.platform().tickCountLowByte(), 18);  // 18.2 ticks in a second

    pc.beginRefresh();
    pc.setRefreshFromHost(false);  // a refresh begun and not seen goes with the host's pace
    EXPECT_TRUE(pc.platform().retraceInProgress());  // the refresh under way at 1 s
    EXPECT_FALSE(pc.platform().retraceInProgress());
    pc.setTime(pc.nextRefreshTime());
    EXPECT_TRUE(pc.platform().retraceInProgress());
}

}  // namespace
}  // namespace orvanth
