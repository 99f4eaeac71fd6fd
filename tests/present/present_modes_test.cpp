// Each present mode against model monitors: what reaches the screen, how
// often, how late and how evenly, with the window's own loop (each frame
// drawn shortly before its instant, wake-ups a little late) driving the
// scheduler for a simulated minute, on each monitor and after the window
// moves from one to another.

#include <gtest/gtest.h>

#include <cstdint>

#include "hosts/common/RefreshPacer.h"
#include "pc/DisplayClock.h"
#include "present/PresentScheduler.h"
#include "support/Monitors.h"
#include "support/PresentSimulation.h"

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
    double judderRmsMs;     // spread of the on-screen intervals around the ideal
    // The frames with more or fewer scan-outs than most (never shown, or
    // shown once more): the fewest and most frames from one to the next;
    // 0 and 0 where every frame has as many.
    int unevenApartLeast;
    int unevenApartMost;
};

struct ModeCase {
    const char* name;
    orvanth::MonitorKind monitor;
    PresentMode asked;
    bool variableKnown;
    std::uint64_t drawLeadNs;
    PresentMode mode;  // what the plan comes to
    int copies;
    Bounds bounds;
};

constexpr double ALL = 1.0;
constexpr double AT_60 = 60 / EMULATED_HERTZ;
constexpr double AT_59_94 = 59.94 / EMULATED_HERTZ;
// The emulated refresh a frame may wait for on a monitor slower than it,
// and a monitor period on one faster: scan-out jitter and return on top.
constexpr std::int64_t A_REFRESH = REFRESH_NS + SCANOUT_SLACK_NS;
constexpr std::int64_t periodLate(std::int64_t millihertz) {
    return periodNs(millihertz) + SCANOUT_SLACK_NS;
}
// A host-mode frame appears at the vertical blank it was drawn for.
constexpr std::int64_t AT_ITS_VBLANK = MS / 2;

constexpr PresentMode AUTO = PresentMode::Auto;
constexpr PresentMode EXACT = PresentMode::Exact;
constexpr PresentMode VSYNC = PresentMode::Vsync;
constexpr PresentMode MULTIPLY = PresentMode::Multiply;
constexpr PresentMode HOST = PresentMode::Host;

// Every mode on every model monitor. On a fixed rate no mode but host can
// hide the beat between the two rates (the judder figures are that beat);
// what vsync adds is no tearing and the uneven frames spread as evenly as the
// rates allow: one never shown every 6 or 7 frames at 60 Hz, never two in a
// row. exact is the window as it was before the modes ("before" in the judder
// table): a present at once races the monitor's deadline, so the uneven
// frames come a frame less or more apart. On a variable rate the right mode
// makes the judder vanish.
// clang-format off
const ModeCase MODE_CASES[] = {
    // name                               monitor                     asked     known  lead         mode      N   shown     scan  behind latest             judder  uneven apart
    {"exact, 60 Hz",                      monitors::FIXED_60,        EXACT,    false, WINDOW_LEAD, EXACT,    1, {AT_60,    1, 1, 1, A_REFRESH,          5.5,    6, 8}},
    {"vsync, 60 Hz",                      monitors::FIXED_60,        VSYNC,    false, WINDOW_LEAD, VSYNC,    1, {AT_60,    1, 1, 1, A_REFRESH,          5.5,    6, 7}},
    {"vsync, 60 Hz, drawn at the instant",monitors::FIXED_60,        VSYNC,    false, 0,           VSYNC,    1, {AT_60,    1, 1, 1, REFRESH_NS + LATE_PRESENT_NS, 5.5, 6, 7}},
    {"multiply, 60 Hz",                   monitors::FIXED_60,        MULTIPLY, false, WINDOW_LEAD, EXACT,    1, {AT_60,    1, 1, 1, A_REFRESH,          5.5,    6, 8}},
    {"host, 60 Hz",                       monitors::FIXED_60,        HOST,     false, WINDOW_LEAD, HOST,     1, {ALL,      1, 1, 0, AT_ITS_VBLANK,      0.3,    0, 0}},
    {"auto, 60 Hz",                       monitors::FIXED_60,        AUTO,     false, WINDOW_LEAD, VSYNC,    1, {AT_60,    1, 1, 1, A_REFRESH,          5.5,    6, 7}},
    {"exact, 59.94 Hz called 60",         monitors::FIXED_59_94,     EXACT,    false, WINDOW_LEAD, EXACT,    1, {AT_59_94, 1, 1, 1, A_REFRESH,          5.5,    6, 8}},
    {"vsync, 59.94 Hz called 60",         monitors::FIXED_59_94,     VSYNC,    false, WINDOW_LEAD, VSYNC,    1, {AT_59_94, 1, 1, 1, A_REFRESH,          5.5,    6, 7}},
    {"host, 59.94 Hz called 60",          monitors::FIXED_59_94,     HOST,     false, WINDOW_LEAD, HOST,     1, {ALL,      1, 1, 0, AT_ITS_VBLANK,      0.3,    0, 0}},
    {"exact, 75 Hz",                      monitors::FIXED_75,        EXACT,    false, WINDOW_LEAD, EXACT,    1, {ALL,      1, 2, 1, periodLate(75'000), 3.6,   13, 15}},
    {"vsync, 75 Hz",                      monitors::FIXED_75,        VSYNC,    false, WINDOW_LEAD, VSYNC,    1, {ALL,      1, 2, 1, periodLate(75'000), 3.6,   14, 15}},
    {"multiply, 75 Hz",                   monitors::FIXED_75,        MULTIPLY, false, WINDOW_LEAD, EXACT,    1, {ALL,      1, 2, 1, periodLate(75'000), 3.6,   13, 15}},
    {"host, 75 Hz",                       monitors::FIXED_75,        HOST,     false, WINDOW_LEAD, HOST,     1, {ALL,      1, 1, 0, AT_ITS_VBLANK,      0.3,    0, 0}},
    {"auto, 75 Hz",                       monitors::FIXED_75,        AUTO,     false, WINDOW_LEAD, VSYNC,    1, {ALL,      1, 2, 1, periodLate(75'000), 3.6,   14, 15}},
    {"exact, 120 Hz",                     monitors::FIXED_120,       EXACT,    false, WINDOW_LEAD, EXACT,    1, {ALL,      1, 2, 1, periodLate(120'000), 4.0,   3, 4}},
    {"vsync, 120 Hz",                     monitors::FIXED_120,       VSYNC,    false, WINDOW_LEAD, VSYNC,    1, {ALL,      1, 2, 1, periodLate(120'000), 4.0,   3, 4}},
    {"multiply, 120 Hz",                  monitors::FIXED_120,       MULTIPLY, false, WINDOW_LEAD, EXACT,    1, {ALL,      1, 2, 1, periodLate(120'000), 4.0,   3, 4}},
    {"host, 120 Hz",                      monitors::FIXED_120,       HOST,     false, WINDOW_LEAD, HOST,     1, {ALL,      1, 1, 0, AT_ITS_VBLANK,      0.3,    0, 0}},
    {"auto, 120 Hz",                      monitors::FIXED_120,       AUTO,     false, WINDOW_LEAD, VSYNC,    1, {ALL,      1, 2, 1, periodLate(120'000), 4.0,   3, 4}},
    {"exact, 144 Hz",                     monitors::FIXED_144,       EXACT,    false, WINDOW_LEAD, EXACT,    1, {ALL,      2, 3, 1, periodLate(144'000), 1.7,  17, 19}},
    {"vsync, 144 Hz",                     monitors::FIXED_144,       VSYNC,    false, WINDOW_LEAD, VSYNC,    1, {ALL,      2, 3, 1, periodLate(144'000), 1.7,  18, 19}},
    {"vsync, 144 Hz, drawn at the instant",monitors::FIXED_144,      VSYNC,    false, 0,           VSYNC,    1, {ALL,      2, 3, 1, periodNs(144'000) + LATE_PRESENT_NS, 1.7, 17, 19}},
    {"multiply, 144 Hz",                  monitors::FIXED_144,       MULTIPLY, false, WINDOW_LEAD, MULTIPLY, 2, {ALL,      2, 3, 1, periodLate(144'000), 1.7,  17, 19}},
    {"host, 144 Hz",                      monitors::FIXED_144,       HOST,     false, WINDOW_LEAD, HOST,     1, {ALL,      1, 1, 0, AT_ITS_VBLANK,      0.3,    0, 0}},
    {"auto, 144 Hz",                      monitors::FIXED_144,       AUTO,     false, WINDOW_LEAD, VSYNC,    1, {ALL,      2, 3, 1, periodLate(144'000), 1.7,  18, 19}},
    {"exact, 165 Hz",                     monitors::FIXED_165,       EXACT,    false, WINDOW_LEAD, EXACT,    1, {ALL,      2, 3, 1, periodLate(165'000), 3.0,   2, 3}},
    {"vsync, 165 Hz",                     monitors::FIXED_165,       VSYNC,    false, WINDOW_LEAD, VSYNC,    1, {ALL,      2, 3, 1, periodLate(165'000), 3.0,   2, 3}},
    {"multiply, 165 Hz",                  monitors::FIXED_165,       MULTIPLY, false, WINDOW_LEAD, MULTIPLY, 2, {ALL,      2, 3, 1, periodLate(165'000), 3.0,   2, 3}},
    {"host, 165 Hz",                      monitors::FIXED_165,       HOST,     false, WINDOW_LEAD, HOST,     1, {ALL,      1, 1, 0, AT_ITS_VBLANK,      0.3,    0, 0}},
    {"auto, 165 Hz",                      monitors::FIXED_165,       AUTO,     false, WINDOW_LEAD, VSYNC,    1, {ALL,      2, 3, 1, periodLate(165'000), 3.0,   2, 3}},
    // A range that takes 70 Hz: the monitor follows each present, so exact
    // shows each frame once, on time; vsync's vertical blanks, looked for
    // at the highest rate, are not where the monitor's are.
    {"exact, 48-144 Hz variable",         monitors::VARIABLE_48_144, EXACT,    true,  WINDOW_LEAD, EXACT,    1, {ALL,      1, 1, 0, 0,                  0.3,    0, 0}},
    {"vsync, 48-144 Hz variable",         monitors::VARIABLE_48_144, VSYNC,    true,  WINDOW_LEAD, VSYNC,    1, {ALL,      1, 1, 0, periodLate(144'000), 3.3,   0, 0}},
    {"multiply, 48-144 Hz variable",      monitors::VARIABLE_48_144, MULTIPLY, true,  WINDOW_LEAD, MULTIPLY, 2, {ALL,      2, 2, 0, 0,                  0.3,    0, 0}},
    {"host, 48-144 Hz variable",          monitors::VARIABLE_48_144, HOST,     true,  WINDOW_LEAD, HOST,     1, {ALL,      1, 1, 0, AT_ITS_VBLANK,      0.3,    0, 0}},
    {"auto, 48-144 Hz variable",          monitors::VARIABLE_48_144, AUTO,     true,  WINDOW_LEAD, EXACT,    1, {ALL,      1, 1, 0, 0,                  0.3,    0, 0}},
    {"auto, 48-144 Hz variable not known",monitors::VARIABLE_48_144, AUTO,     false, WINDOW_LEAD, VSYNC,    1, {ALL,      1, 1, 0, periodLate(144'000), 3.3,   0, 0}},
    // A range above 70 Hz: a frame presented once is repeated by the monitor
    // at its longest interval and the next held back; multiply makes every
    // frame exactly two scan-outs.
    {"exact, 90-165 Hz variable",         monitors::VARIABLE_90_165, EXACT,    true,  WINDOW_LEAD, EXACT,    1, {ALL,      1, 2, 0, periodLate(165'000), 4.2,   2, 3}},
    {"vsync, 90-165 Hz variable",         monitors::VARIABLE_90_165, VSYNC,    true,  WINDOW_LEAD, VSYNC,    1, {ALL,      1, 2, 0, periodLate(165'000), 3.5,   2, 3}},
    {"multiply, 90-165 Hz variable",      monitors::VARIABLE_90_165, MULTIPLY, true,  WINDOW_LEAD, MULTIPLY, 2, {ALL,      2, 2, 0, 0,                  0.3,    0, 0}},
    {"multiply, 90-165 Hz, drawn at the instant", monitors::VARIABLE_90_165, MULTIPLY, true, 0,    MULTIPLY, 2, {ALL,      2, 2, 0, MS / 2,             0.3,    0, 0}},
    {"host, 90-165 Hz variable",          monitors::VARIABLE_90_165, HOST,     true,  WINDOW_LEAD, HOST,     1, {ALL,      1, 1, 0, AT_ITS_VBLANK,      0.3,    0, 0}},
    {"auto, 90-165 Hz variable",          monitors::VARIABLE_90_165, AUTO,     true,  WINDOW_LEAD, MULTIPLY, 2, {ALL,      2, 2, 0, 0,                  0.3,    0, 0}},
    {"auto, 90-165 Hz variable not known",monitors::VARIABLE_90_165, AUTO,     false, WINDOW_LEAD, VSYNC,    1, {ALL,      1, 2, 0, periodLate(165'000), 3.5,   2, 3}},
};
// clang-format on

void expectWithin(const orvanth::PresentStats& stats, const Bounds& b, std::uint64_t drawLeadNs) {
    // The program's own frames, one a refresh, none slept through, and
    // they reach the screen in their order; presents wait for vertical
    // blank, never tearing, in every mode but exact without a variable
    // rate to follow.
    EXPECT_TRUE(stats.ranToTheEnd);
    EXPECT_EQ(stats.missedRefreshes, 0);
    EXPECT_TRUE(stats.inOrder);
    EXPECT_EQ(stats.presentsUnsynchronised == 0, stats.plan.waitForVblank);

    EXPECT_NEAR(static_cast<double>(stats.shown) / stats.frames, b.shownFraction, 0.005);
    EXPECT_EQ(stats.shown + stats.neverShown, stats.frames);
    if (b.shownFraction == ALL) {
        EXPECT_EQ(stats.neverShown, 0);
    }
    EXPECT_GE(stats.fewestScanouts, b.fewestScanouts);
    EXPECT_LE(stats.mostScanouts, b.mostScanouts);
    EXPECT_LE(stats.mostFramesBehind, b.mostFramesBehind);
    EXPECT_LE(stats.latestNs, b.latestNs);
    EXPECT_GE(stats.earliestNs, -static_cast<std::int64_t>(drawLeadNs + 1 * MS));
    EXPECT_LE(stats.rmsDeviationNs, b.judderRmsMs * MS);
    if (b.unevenApartMost == 0) {
        EXPECT_EQ(stats.unevenFrames, 0);
    } else {
        EXPECT_GT(stats.unevenFrames, 0);
        EXPECT_GE(stats.unevenSpacingLeast, b.unevenApartLeast);
        EXPECT_LE(stats.unevenSpacingMost, b.unevenApartMost);
    }
}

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
        expectWithin(stats, c.bounds, c.drawLeadNs);
    }
}

struct MoveCase {
    const char* name;
    orvanth::MonitorKind from;
    orvanth::MonitorKind to;
    PresentMode asked;
    PresentMode mode;  // what the plan comes to on the monitor moved to
    int copies;
    Bounds bounds;  // there, as for a window that started on it
};

// The window is moved to another monitor halfway through: once the host has
// planned for it, each mode keeps the bounds it keeps there from the start
// (the vertical blanks found again in the new phase and at the new rate).
// clang-format off
const MoveCase MOVE_CASES[] = {
    // name                                 from                        to                          asked     mode      N   shown  scan  behind latest               judder uneven apart
    {"vsync, 60 to 144 Hz",                 monitors::FIXED_60,         monitors::FIXED_144,        VSYNC,    VSYNC,    1, {ALL,   2, 3, 1, periodLate(144'000),  1.7, 18, 19}},
    {"vsync, 144 to 60 Hz",                 monitors::FIXED_144,        monitors::FIXED_60,         VSYNC,    VSYNC,    1, {AT_60, 1, 1, 1, A_REFRESH,            5.5,  6, 7}},
    {"host, 60 to 144 Hz",                  monitors::FIXED_60,         monitors::FIXED_144,        HOST,     HOST,     1, {ALL,   1, 1, 0, AT_ITS_VBLANK,        0.3,  0, 0}},
    {"host, 144 to 59.94 Hz",               monitors::FIXED_144,        monitors::FIXED_59_94,      HOST,     HOST,     1, {ALL,   1, 1, 0, AT_ITS_VBLANK,        0.3,  0, 0}},
    {"auto, 60 Hz to 90-165 Hz variable",   monitors::FIXED_60,         monitors::VARIABLE_90_165,  AUTO,     MULTIPLY, 2, {ALL,   2, 2, 0, 0,                    0.3,  0, 0}},
    {"auto, 90-165 Hz variable to 75 Hz",   monitors::VARIABLE_90_165,  monitors::FIXED_75,         AUTO,     VSYNC,    1, {ALL,   1, 2, 1, periodLate(75'000),   3.6, 14, 15}},
    {"multiply, 144 to 60 Hz",              monitors::FIXED_144,        monitors::FIXED_60,         MULTIPLY, EXACT,    1, {AT_60, 1, 1, 1, A_REFRESH,            5.5,  6, 8}},
};
// clang-format on

TEST(PresentModes, EachModeKeepsItsBoundsAfterTheWindowMoves) {
    for (const MoveCase& c : MOVE_CASES) {
        orvanth::SimulationSetup setup;
        setup.monitor = c.from;
        setup.movedTo = c.to;
        setup.moveAtNs = setup.durationNs / 2;
        setup.asked = c.asked;
        setup.variableRefreshKnown = true;
        const orvanth::PresentStats stats = orvanth::simulatePresents(setup);
        SCOPED_TRACE(c.name);

        EXPECT_EQ(stats.plan.mode, c.mode);
        EXPECT_EQ(stats.plan.copies, c.copies);
        expectWithin(stats, c.bounds, setup.drawLeadNs);
    }
}

// In every mode but host the program draws at the emulated display's pace
// whatever the monitor: a minute is 4205 refreshes, less the half second
// and the fifth of one the counts leave out.
TEST(PresentModes, TheProgramKeepsItsPaceInEveryModeButHost) {
    for (const PresentMode mode : {PresentMode::Exact, PresentMode::Vsync, PresentMode::Multiply}) {
        for (const orvanth::MonitorKind& monitor : monitors::ALL) {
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

// In the host mode the monitor begins every refresh: the program draws at the
// monitor's true rate (59.94 Hz where the mode says 60; a variable-rate
// monitor's highest, each scan-out coming on average the jitter after its
// shortest interval), and every frame reaches the screen once.
TEST(PresentModes, TheHostModeDrawsAtTheMonitorsOwnRate) {
    for (const orvanth::MonitorKind& monitor : monitors::ALL) {
        orvanth::SimulationSetup setup;
        setup.monitor = monitor;
        setup.asked = PresentMode::Host;
        setup.variableRefreshKnown = true;
        const orvanth::PresentStats stats = orvanth::simulatePresents(setup);
        const std::uint64_t period = monitor.periodNs + (monitor.variable() ? monitor.jitterNs : 0);
        const double hertz = 1e9 / static_cast<double>(period);
        EXPECT_NEAR(stats.frames, 59.3 * hertz, 1.5) << monitor.name;
        EXPECT_EQ(stats.shown, stats.frames) << monitor.name;
        EXPECT_EQ(stats.mostScanouts, 1) << monitor.name;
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
