// Each present mode against model monitors: what reaches the screen, how
// often, how late and how evenly, with the window's own loop (each frame
// drawn shortly before its instant, wake-ups a little late) driving the
// scheduler for a simulated minute.

#include <gtest/gtest.h>

#include <cstdint>

#include "Monitors.h"
#include "PresentSimulation.h"
#include "hosts/common/PresentScheduler.h"
#include "hosts/common/RefreshPacer.h"
#include "pc/DisplayClock.h"

namespace {

using orvanth::PresentMode;
using orvanth::PresentScheduler;
namespace monitors = orvanth::monitors;

constexpr std::uint64_t MS = 1'000'000;
constexpr double EMULATED_HERTZ = orvanth::DisplayClock::REFRESH_MILLIHERTZ / 1000.0;
// One emulated refresh, rounded up.
constexpr std::int64_t REFRESH_NS = static_cast<std::int64_t>(
    orvanth::DisplayClock::NANOSECOND_MILLIHERTZ / orvanth::DisplayClock::REFRESH_MILLIHERTZ + 1);
// A frame drawn at its instant, while the present for the coming vertical
// blank is already made (up to the present lead before it), waits for the
// next one; the monitor's jitter and the present's return add a little.
constexpr std::int64_t LATE_PRESENT_NS = PresentScheduler::VBLANK_LEAD_NS + 3 * monitors::JITTER_NS;
// The window draws each frame this long before its instant.
constexpr std::uint64_t WINDOW_LEAD = orvanth::RefreshPacer::WAKE_LEAD_NS;
// A scan-out comes up to the jitter late, and a present's return, which
// sets where the next are looked for, up to a tenth of a millisecond after it.
constexpr std::int64_t SCANOUT_SLACK_NS = 3 * monitors::JITTER_NS;
// A monitor's period in nanoseconds, rounded up.
constexpr std::int64_t periodNs(std::int64_t millihertz) {
    return 1'000'000'000'000 / millihertz + 1;
}

struct Bounds {
    double shownFraction;  // of the frames drawn, within half a percent
    int fewestScanouts;    // of any frame shown
    int mostScanouts;
    int mostFramesBehind;   // at any scan-out, newer frames already due
    std::int64_t latestNs;  // from a frame's instant to its appearance
    double judderRmsNs;     // spread of the on-screen intervals around the ideal
};

struct ModeCase {
    const char* name;
    orvanth::MonitorSpec monitor;
    PresentMode asked;
    bool variableKnown;
    std::uint64_t drawLeadNs;
    PresentMode mode;  // what the plan comes to
    int copies;
    Bounds bounds;
};

constexpr double ALL = 1.0;
constexpr double ANY_JUDDER = 1e12;

const ModeCase MODE_CASES[] = {
    // vsync on a fixed rate below 70 Hz: 6 of every 7 frames, none twice,
    // the one on the screen never more than one refresh old.
    {"vsync, 60 Hz",
     monitors::FIXED_60,
     PresentMode::Vsync,
     false,
     WINDOW_LEAD,
     PresentMode::Vsync,
     1,
     {60 / EMULATED_HERTZ, 1, 1, 1, REFRESH_NS + SCANOUT_SLACK_NS, ANY_JUDDER}},
    {"vsync, 59.94 Hz the mode calls 60",
     monitors::FIXED_59_94,
     PresentMode::Vsync,
     false,
     WINDOW_LEAD,
     PresentMode::Vsync,
     1,
     {59.94 / EMULATED_HERTZ, 1, 1, 1, REFRESH_NS + SCANOUT_SLACK_NS, ANY_JUDDER}},
    // Drawn only at its instant, a frame can miss the vertical blank whose
    // present is already made, and the one shown is up to the lead older.
    {"vsync, 60 Hz, frames drawn at their instant",
     monitors::FIXED_60,
     PresentMode::Vsync,
     false,
     0,
     PresentMode::Vsync,
     1,
     {60 / EMULATED_HERTZ, 1, 1, 1, REFRESH_NS + LATE_PRESENT_NS, ANY_JUDDER}},
    // vsync above 70 Hz: every frame, each for as many vertical blanks as fall on it.
    {"vsync, 75 Hz",
     monitors::FIXED_75,
     PresentMode::Vsync,
     false,
     WINDOW_LEAD,
     PresentMode::Vsync,
     1,
     {ALL, 1, 2, 1, periodNs(75'000) + SCANOUT_SLACK_NS, ANY_JUDDER}},
    {"vsync, 120 Hz",
     monitors::FIXED_120,
     PresentMode::Vsync,
     false,
     WINDOW_LEAD,
     PresentMode::Vsync,
     1,
     {ALL, 1, 2, 1, periodNs(120'000) + SCANOUT_SLACK_NS, ANY_JUDDER}},
    {"vsync, 144 Hz",
     monitors::FIXED_144,
     PresentMode::Vsync,
     false,
     WINDOW_LEAD,
     PresentMode::Vsync,
     1,
     {ALL, 2, 3, 1, periodNs(144'000) + SCANOUT_SLACK_NS, ANY_JUDDER}},
    {"vsync, 144 Hz, frames drawn at their instant",
     monitors::FIXED_144,
     PresentMode::Vsync,
     false,
     0,
     PresentMode::Vsync,
     1,
     {ALL, 1, 3, 1, periodNs(144'000) + LATE_PRESENT_NS, ANY_JUDDER}},
    {"vsync, 165 Hz",
     monitors::FIXED_165,
     PresentMode::Vsync,
     false,
     WINDOW_LEAD,
     PresentMode::Vsync,
     1,
     {ALL, 2, 3, 1, periodNs(165'000) + SCANOUT_SLACK_NS, ANY_JUDDER}},
    // multiply: each frame exactly N times, on time and even.
    {"multiply, 48-144 Hz variable",
     monitors::VARIABLE_48_144,
     PresentMode::Multiply,
     true,
     WINDOW_LEAD,
     PresentMode::Multiply,
     2,
     {ALL, 2, 2, 1, 0, 0.3 * MS}},
    {"multiply, 90-165 Hz variable",
     monitors::VARIABLE_90_165,
     PresentMode::Multiply,
     true,
     WINDOW_LEAD,
     PresentMode::Multiply,
     2,
     {ALL, 2, 2, 1, 0, 0.3 * MS}},
    // exact where the variable range takes 70 Hz: each frame once, on time.
    {"exact, 48-144 Hz variable",
     monitors::VARIABLE_48_144,
     PresentMode::Exact,
     true,
     WINDOW_LEAD,
     PresentMode::Exact,
     1,
     {ALL, 1, 1, 1, 0, 0.3 * MS}},
    // host: every frame exactly once, at the monitor's own even pace.
    {"host, 60 Hz",
     monitors::FIXED_60,
     PresentMode::Host,
     false,
     WINDOW_LEAD,
     PresentMode::Host,
     1,
     {ALL, 1, 1, 1, MS / 2, 0.3 * MS}},
    {"host, 59.94 Hz the mode calls 60",
     monitors::FIXED_59_94,
     PresentMode::Host,
     false,
     WINDOW_LEAD,
     PresentMode::Host,
     1,
     {ALL, 1, 1, 1, MS / 2, 0.3 * MS}},
    {"host, 144 Hz",
     monitors::FIXED_144,
     PresentMode::Host,
     false,
     WINDOW_LEAD,
     PresentMode::Host,
     1,
     {ALL, 1, 1, 1, MS / 2, 0.3 * MS}},
    {"host, 90-165 Hz variable",
     monitors::VARIABLE_90_165,
     PresentMode::Host,
     true,
     WINDOW_LEAD,
     PresentMode::Host,
     1,
     {ALL, 1, 1, 1, MS / 2, 0.3 * MS}},
    // auto picks what the monitor is known to need.
    {"auto, 60 Hz",
     monitors::FIXED_60,
     PresentMode::Auto,
     false,
     WINDOW_LEAD,
     PresentMode::Vsync,
     1,
     {60 / EMULATED_HERTZ, 1, 1, 1, REFRESH_NS + SCANOUT_SLACK_NS, ANY_JUDDER}},
    {"auto, 48-144 Hz variable",
     monitors::VARIABLE_48_144,
     PresentMode::Auto,
     true,
     WINDOW_LEAD,
     PresentMode::Exact,
     1,
     {ALL, 1, 1, 1, 0, 0.3 * MS}},
    {"auto, 90-165 Hz variable",
     monitors::VARIABLE_90_165,
     PresentMode::Auto,
     true,
     WINDOW_LEAD,
     PresentMode::Multiply,
     2,
     {ALL, 2, 2, 1, 0, 0.3 * MS}},
    {"auto, 90-165 Hz variable not known",
     monitors::VARIABLE_90_165,
     PresentMode::Auto,
     false,
     WINDOW_LEAD,
     PresentMode::Vsync,
     1,
     {ALL, 1, 2, 1, periodNs(90'000), ANY_JUDDER}},
};

TEST(PresentModes, EachModeKeepsItsBoundsOnEachMonitor) {
    for (const ModeCase& c : MODE_CASES) {
        orvanth::SimulationSetup setup;
        setup.monitor = c.monitor;
        setup.asked = c.asked;
        setup.variableRefreshKnown = c.variableKnown;
        setup.drawLeadNs = c.drawLeadNs;
        const orvanth::PresentStats stats = orvanth::simulatePresents(setup);
        SCOPED_TRACE(c.name);

        EXPECT_EQ(stats.plan.mode, c.mode);
        EXPECT_EQ(stats.plan.copies, c.copies);
        // The program's own frames, one a refresh, none slept through, and
        // they reach the screen in their order, never a tear.
        EXPECT_TRUE(stats.ranToTheEnd);
        EXPECT_EQ(stats.missedRefreshes, 0);
        EXPECT_TRUE(stats.inOrder);
        EXPECT_EQ(stats.presentsUnsynchronised == 0, stats.plan.waitForVblank);

        const Bounds& b = c.bounds;
        EXPECT_NEAR(static_cast<double>(stats.shown) / stats.frames, b.shownFraction, 0.005);
        EXPECT_EQ(stats.shown + stats.neverShown, stats.frames);
        if (b.shownFraction == ALL) {
            EXPECT_EQ(stats.neverShown, 0);
        }
        EXPECT_GE(stats.fewestScanouts, b.fewestScanouts);
        EXPECT_LE(stats.mostScanouts, b.mostScanouts);
        EXPECT_LE(stats.mostFramesBehind, b.mostFramesBehind);
        EXPECT_LE(stats.latestNs, b.latestNs);
        EXPECT_GE(stats.earliestNs, -static_cast<std::int64_t>(c.drawLeadNs + 1 * MS));
        EXPECT_LE(stats.rmsDeviationNs, b.judderRmsNs);
    }
}

// In every mode but host the program draws at the emulated display's pace
// whatever the monitor: a minute is 4205 refreshes, less the half second
// and the fifth of one the counts leave out.
TEST(PresentModes, TheProgramKeepsItsPaceInEveryModeButHost) {
    for (const PresentMode mode : {PresentMode::Exact, PresentMode::Vsync, PresentMode::Multiply}) {
        for (const orvanth::MonitorSpec& monitor : monitors::ALL) {
            orvanth::SimulationSetup setup;
            setup.monitor = monitor;
            setup.asked = mode;
            setup.variableRefreshKnown = true;
            const orvanth::PresentStats stats = orvanth::simulatePresents(setup);
            const double expected = 59.3 * EMULATED_HERTZ;
            EXPECT_NEAR(stats.frames, expected, 1.5) << monitor.name;
            EXPECT_EQ(stats.missedRefreshes, 0) << monitor.name;
            EXPECT_TRUE(stats.inOrder) << monitor.name;
        }
    }
}

// The window moves to another monitor: a present still owed is made at once,
// and the next frame goes by the new plan.
TEST(PresentScheduler, APresentOwedIsMadeAtOnceWhenThePlanChanges) {
    PresentScheduler scheduler;
    const orvanth::PresentPlan vsync{PresentMode::Vsync, 1, true, {}};
    scheduler.setPlan(vsync, 60'000);
    scheduler.pictureDrawn(0, 0);
    ASSERT_EQ(scheduler.nextPresentAt(), 0u);  // the first finds the phase
    EXPECT_FALSE(scheduler.takePresent(0));
    scheduler.presentReturned(10 * MS);

    const std::uint64_t refresh = orvanth::DisplayClock::refreshStart(1);
    scheduler.pictureDrawn(refresh, refresh);
    EXPECT_EQ(scheduler.nextPresentAt(), 10 * MS + 16'666'666 - PresentScheduler::VBLANK_LEAD_NS);

    const orvanth::PresentPlan multiply{PresentMode::Multiply, 2, true, {}};
    scheduler.setPlan(multiply, 144'000);
    EXPECT_EQ(scheduler.nextPresentAt(), 0u);
    EXPECT_FALSE(scheduler.takePresent(refresh + MS));
    EXPECT_EQ(scheduler.nextPresentAt(), PresentScheduler::NEVER);

    const std::uint64_t next = orvanth::DisplayClock::refreshStart(2);
    scheduler.pictureDrawn(next, next);
    EXPECT_FALSE(scheduler.takePresent(next));
    const std::uint64_t half = (orvanth::DisplayClock::refreshStart(3) - next) / 2;
    EXPECT_EQ(scheduler.nextPresentAt(), next + half);
    EXPECT_TRUE(scheduler.takePresent(next + half));
    EXPECT_EQ(scheduler.nextPresentAt(), PresentScheduler::NEVER);
}

}  // namespace
