#pragma once

#include <cstdint>

#include "hosts/common/RefreshPacer.h"
#include "present/DisplayFacts.h"
#include "present/PresentMode.h"
#include "present/PresentPlan.h"
#include "support/MonitorModel.h"

namespace orvanth {

// Told of each frame the loop draws and each present it makes, as the
// window's program and monitor are: a test can put the program itself
// behind the numbered frames.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // Frame `frame` (the first is 0) is drawn at host time `now`, for the
    // refresh whose instant is `refreshNs`.
    virtual void drawn(int frame, std::uint64_t refreshNs, std::uint64_t now) = 0;
    // The picture of frame `frame` is presented at `now`; `copy` when that
    // picture was presented before.
    virtual void presented(int frame, bool copy, std::uint64_t now) = 0;
};

// One run of the window's presenting against a model monitor: the window's
// loop as it runs, with the program's refreshes at 70.086 Hz (or, in the
// host mode, wherever the scheduler puts them), wake-ups a little late, and
// each picture presented when the scheduler says.
struct SimulationSetup {
    MonitorKind monitor;
    PresentMode asked = PresentMode::Auto;
    // Whether the host knows the monitor's variable refresh to be active.
    bool variableRefreshKnown = false;
    // Pictures are drawn this long before their refresh instant, as the
    // window draws them.
    std::uint64_t drawLeadNs = RefreshPacer::WAKE_LEAD_NS;
    // Each wake-up from a sleep comes up to this late.
    std::uint64_t wakeLatenessNs = 200'000;
    std::uint64_t durationNs = 60'000'000'000;
    std::uint64_t seed = 1;
    // The window moves to the monitor `movedTo` at this time (0: it stays),
    // and the host plans for it at once; the figures then count the frames
    // meant to appear from half a second after the move.
    std::uint64_t moveAtNs = 0;
    MonitorKind movedTo;
    // Told of every frame and present, when there is one.
    FrameObserver* observer = nullptr;
};

// What the monitor showed, over the frames meant to appear between the
// first half second (or half a second after a move) and the last fifth of a
// second of the run.
struct PresentStats {
    PresentPlan plan;  // after a move, the plan for the monitor moved to
    int frames = 0;    // frames drawn
    int shown = 0;     // frames on the screen at least once
    int neverShown = 0;
    int shownMoreThanOnce = 0;  // frames in more than one scan-out
    int fewestScanouts = 0;     // of a frame shown
    int mostScanouts = 0;
    // How evenly the frames on the screen for more or fewer scan-outs than
    // most frames are spread among the rest (on a 60 Hz monitor the frames
    // never shown, on a 75 Hz one those shown twice): how many there are,
    // and the fewest and most frames from one of them to the next. 0 when
    // every frame has as many scan-outs.
    int unevenFrames = 0;
    int unevenSpacingLeast = 0;
    int unevenSpacingMost = 0;
    bool inOrder = true;             // no frame on the screen after a later one
    int mostFramesBehind = 0;        // at a scan-out, how many newer frames were due
    std::int64_t earliestNs = 0;     // first appearance minus intended, least
    std::int64_t latestNs = 0;       // and most
    bool ranToTheEnd = true;         // the loop reached the end of its time
    int missedRefreshes = 0;         // refreshes the program would have slept through
    int presentsUnsynchronised = 0;  // presents that did not wait for vertical blank
    // Intervals between the appearances of successive frames shown, and how
    // far they are from the ideal (the frames' intended instants apart).
    std::int64_t shortestIntervalNs = 0;
    std::int64_t longestIntervalNs = 0;
    std::int64_t largestDeviationNs = 0;
    double rmsDeviationNs = 0;
};

// The facts the host would know of this monitor.
DisplayFacts factsOf(const MonitorKind& monitor, bool variableRefreshKnown);

PresentStats simulatePresents(const SimulationSetup& setup);

}  // namespace orvanth
