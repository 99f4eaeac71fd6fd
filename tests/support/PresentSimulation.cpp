/*
 * Runs the present scheduler against modelled monitors on a simulated clock and measures how
 * evenly the frames appear. HostLoop asks the scheduler for one step at a time and carries it out
 * as a draw, a sleep or a present; the clock moves on just through sleeps and through presents
 * that wait. The monitors record which frame each scan-out showed. After the run, stats matches
 * those scan-outs with the instants at which the frames were meant to appear.
 */
#include "support/PresentSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "pc/DisplayClock.h"
#include "present/PresentScheduler.h"

namespace orvanth {

namespace {

// Without a move, what happens in this first half second is left out of the timing figures.
constexpr std::uint64_t WARM_UP_NS = 500'000'000;
// Frames due this close to the end are left out, since their scan-outs may fall after the run.
constexpr std::uint64_t TAIL_NS = 200'000'000;
// Takes the place of the warm-up when the window moves: counting begins this long after the
// planned move.
constexpr std::uint64_t SETTLE_NS = 500'000'000;

// Stored at the index equal to the frame's number. firstAppearanceNs means something only once
// scanouts is above 0.
struct FrameRecord {
    std::uint64_t intendedNs;
    int scanouts = 0;
    std::uint64_t firstAppearanceNs = 0;
};

// monitor_ points into the object itself, so a copied or moved HostLoop would still refer to the
// monitors of the old one.
class HostLoop {
public:
    explicit HostLoop(const SimulationSetup& setup)
        : setup_(setup),
          first_(setup.monitor, setup.seed),
          moved_(setup.movedTo, setup.seed + 1),
          random_(setup.seed * 7919 + 1) {
        // The scheduler needs its plan before run asks for the first step.
        planFor(setup.monitor);
        frames_.reserve(setup.durationNs / 1'000'000);
    }

    void run() {
        // However the scheduler errs, the run ends: at the end of its time,
        // or when it asks for more presents than a refresh could want.
        constexpr int MOST_STEPS_A_FRAME = 16;
        int steps = 0;
        for (;;) {
            // The pointer test makes the move happen once. A moveAtNs of 0 means no move.
            if (monitor_ == &first_ && setup_.moveAtNs > 0 && now_ >= setup_.moveAtNs) {
                moveAt(now_);
            }
            // The step allowance grows with each frame drawn: 32 before the first, 16 more after
            // each. A scheduler that keeps asking for steps without drawing therefore runs out of
            // it, and the run is marked as runaway unless its time was over anyway.
            if (now_ >= setup_.durationNs ||
                ++steps > MOST_STEPS_A_FRAME * (static_cast<int>(next_) + 1)) {
                runaway_ = now_ < setup_.durationNs;
                monitor_->finish(std::max(now_, setup_.durationNs));
                return;
            }
            const std::uint64_t refresh = DisplayClock::refreshStart(next_);
            // The lead is capped at the refresh time because the numbers are unsigned: a refresh
            // at 14 ms with a lead of 20 ms gives 0, not a huge value.
            const std::uint64_t drawFrom = refresh - std::min(refresh, setup_.drawLeadNs);
            const PresentScheduler::Step step = scheduler_.nextStep(now_, refresh, drawFrom);
            switch (step.kind) {
                case PresentScheduler::Step::Kind::Present:
                    present();
                    break;
                case PresentScheduler::Step::Kind::Sleep:
                    // A sleep beyond the end finishes the run normally, and the monitor still
                    // scans out up to that end.
                    if (step.untilNs >= setup_.durationNs) {
                        monitor_->finish(setup_.durationNs);
                        return;
                    }
                    sleepUntil(step.untilNs);
                    break;
                case PresentScheduler::Step::Kind::Draw:
                    draw(refresh);
                    break;
            }
        }
    }

    PresentStats stats() const;

private:
    void planFor(const MonitorKind& monitor) {
        const DisplayFacts facts = factsOf(monitor, setup_.variableRefreshKnown);
        plan_ = choosePresentPlan(setup_.asked, facts);
        scheduler_.setPlan(plan_, facts.refreshMillihertz);
    }

    // The window is on the other monitor from now on, and the host knows it.
    void moveAt(std::uint64_t now) {
        // The old monitor is closed off before the new one takes over. The new one then holds the
        // picture last presented, not the one last drawn, which may not have been presented yet.
        first_.finish(now);
        moved_.holdPicture(presented_);
        monitor_ = &moved_;
        movedAtNs_ = now;
        planFor(setup_.movedTo);
    }

    void draw(std::uint64_t refresh) {
        // By now the following refresh has begun as well, so this picture is at least a whole
        // refresh late. Host mode does not count these.
        if (plan_.mode != PresentMode::Host && now_ >= DisplayClock::refreshStart(next_ + 1)) {
            ++missedRefreshes_;
        }
        scheduler_.pictureDrawn(refresh, now_);
        // Asked for after pictureDrawn, so that the answer concerns this picture. One record is
        // added per draw, which keeps index and frame number equal: refresh 1 gives frame 0.
        frames_.push_back({scheduler_.intendedAppearance()});
        held_ = static_cast<int>(next_ - 1);
        ++next_;
        if (setup_.observer != nullptr) {
            setup_.observer->drawn(held_, refresh, now_);
        }
    }

    // Wakes between 0 and wakeLatenessNs late, from a generator seeded by the setup, so a run can
    // be repeated exactly. The + 1 includes the upper end and keeps the divisor above 0 when no
    // lateness is set. A time already past leaves the clock as it is.
    void sleepUntil(std::uint64_t ns) {
        if (ns > now_) {
            random_ = random_ * 6364136223846793005ULL + 1442695040888963407ULL;
            now_ = ns + (random_ >> 33) % (setup_.wakeLatenessNs + 1);
        }
    }

    void present() {
        // Tells the scheduler about the present before the monitor gets it; the returned flag goes
        // to the observer alone.
        const bool copy = scheduler_.takePresent(now_);
        if (setup_.observer != nullptr) {
            setup_.observer->presented(held_, copy, now_);
        }
        const std::uint64_t returned = monitor_->present(now_, held_, plan_.waitForVblank);
        presented_ = held_;
        // A waiting present holds up the host until it returns, and the scheduler learns that
        // time. Without waiting the clock stays put and the present is merely counted.
        if (plan_.waitForVblank) {
            now_ = std::max(now_, returned);
            scheduler_.presentReturned(now_);
        } else {
            ++unsynchronised_;
        }
    }

    // All the monitor showed: the first monitor's scan-outs until the move,
    // the other's after it.
    std::vector<Scanout> scanouts() const {
        std::vector<Scanout> all = first_.scanouts();
        if (monitor_ == &moved_) {
            for (const Scanout& scanout : moved_.scanouts()) {
                // The second monitor's clock starts at 0 too, so when it catches up it also
                // records scan-outs from before the window arrived. Those are dropped here.
                if (scanout.atNs >= movedAtNs_) {
                    all.push_back(scanout);
                }
            }
        }
        return all;
    }

    SimulationSetup setup_;
    MonitorModel first_;
    MonitorModel moved_;
    MonitorModel* monitor_ = &first_;
    std::uint64_t movedAtNs_ = 0;
    PresentPlan plan_;
    PresentScheduler scheduler_;
    std::vector<FrameRecord> frames_;
    std::uint64_t random_;
    std::uint64_t now_ = 0;
    std::uint64_t next_ = 1;  // the refresh whose frame comes next
    int held_ = -1;           // the frame the host holds
    int presented_ = -1;      // the frame last presented
    int missedRefreshes_ = 0;
    int unsynchronised_ = 0;
    bool runaway_ = false;  // the scheduler asked for step after step without end
};

// The frames with another number of scan-outs than most frames have, and
// how far apart they come.
void countUneven(const std::vector<int>& scanoutCounts, PresentStats& stats) {
    // Indexed by number of scan-outs; holds how many frames had that number.
    std::vector<int> framesWith;
    for (const int count : scanoutCounts) {
        if (static_cast<std::size_t>(count) >= framesWith.size()) {
            framesWith.resize(static_cast<std::size_t>(count) + 1);
        }
        ++framesWith[static_cast<std::size_t>(count)];
    }
    // On a tie the smaller number wins. For the counts 2, 2, 3, 2, 2, 2, 3 the usual number is 2,
    // and the uneven frames at 2 and 6 give a spacing of 4.
    const auto usual = std::max_element(framesWith.begin(), framesWith.end()) - framesWith.begin();
    int last = -1;
    for (std::size_t i = 0; i < scanoutCounts.size(); ++i) {
        if (scanoutCounts[i] == usual) {
            continue;
        }
        ++stats.unevenFrames;
        const int index = static_cast<int>(i);
        if (last >= 0) {
            const int spacing = index - last;
            // Two uneven frames are at least 1 apart, so a largest spacing of 0 means none has
            // been measured yet.
            const bool first = stats.unevenSpacingMost == 0;
            stats.unevenSpacingLeast =
                first ? spacing : std::min(stats.unevenSpacingLeast, spacing);
            stats.unevenSpacingMost = std::max(stats.unevenSpacingMost, spacing);
        }
        last = index;
    }
}

PresentStats HostLoop::stats() const {
    PresentStats stats;
    stats.plan = plan_;
    stats.missedRefreshes = missedRefreshes_;
    stats.presentsUnsynchronised = unsynchronised_;
    stats.ranToTheEnd = !runaway_;
    // A copy, since the scan-outs are tallied into the records and this method is const.
    std::vector<FrameRecord> frames = frames_;
    const std::uint64_t countFrom = setup_.moveAtNs > 0 ? setup_.moveAtNs + SETTLE_NS : WARM_UP_NS;
    // In a run of 10 s without a move, instants from 0.5 s to 9.8 s count. The tail is added to
    // ns, not subtracted from the duration, which would wrap round in a very short run.
    const auto counted = [&](std::uint64_t ns) {
        return ns >= countFrom && ns + TAIL_NS <= setup_.durationNs;
    };

    int lastShown = -1;
    std::size_t newestDue = 0;  // frames whose intended instant has come
    for (const Scanout& scanout : scanouts()) {
        if (scanout.frame < lastShown) {
            stats.inOrder = false;
        }
        lastShown = std::max(lastShown, scanout.frame);
        // Moves forward only, which relies on scan-outs and intended instants both coming in
        // rising order.
        while (newestDue < frames.size() && frames[newestDue].intendedNs <= scanout.atNs) {
            ++newestDue;
        }
        // Nothing had been presented yet, so there is no record to update.
        if (scanout.frame < 0) {
            continue;
        }
        FrameRecord& frame = frames[static_cast<std::size_t>(scanout.frame)];
        if (frame.scanouts++ == 0) {
            frame.firstAppearanceNs = scanout.atNs;
        }
        if (counted(scanout.atNs)) {
            // With frames 0 to 9 due, newestDue is 10; a scan-out still showing frame 7 is 2
            // behind.
            const int behind = static_cast<int>(newestDue) - 1 - scanout.frame;
            stats.mostFramesBehind = std::max(stats.mostFramesBehind, behind);
        }
    }

    bool firstShown = true;
    const FrameRecord* previous = nullptr;
    std::vector<int> scanoutCounts;  // of the counted frames, in order
    scanoutCounts.reserve(frames.size());
    double squares = 0;
    int intervals = 0;
    for (const FrameRecord& frame : frames) {
        // Chosen by the intended instant, while the scan-outs were tallied over the whole run, so
        // frames at the edges of the window keep their full number.
        if (!counted(frame.intendedNs)) {
            continue;
        }
        ++stats.frames;
        scanoutCounts.push_back(frame.scanouts);
        // A frame that was not shown still counts as 0 for countUneven, but has no delay and does
        // not become previous.
        if (frame.scanouts == 0) {
            ++stats.neverShown;
            continue;
        }
        ++stats.shown;
        stats.shownMoreThanOnce += frame.scanouts > 1 ? 1 : 0;
        // The unsigned difference wraps when a frame appears early, and the cast turns it into a
        // negative delay: intended at 6 ms and shown at 5 ms gives -1 ms.
        const auto delay = static_cast<std::int64_t>(frame.firstAppearanceNs - frame.intendedNs);
        // The first shown frame sets the starting values, so that initial zeros cannot pass for a
        // measured minimum or maximum.
        if (firstShown) {
            stats.fewestScanouts = stats.mostScanouts = frame.scanouts;
            stats.earliestNs = stats.latestNs = delay;
            firstShown = false;
        }
        stats.fewestScanouts = std::min(stats.fewestScanouts, frame.scanouts);
        stats.mostScanouts = std::max(stats.mostScanouts, frame.scanouts);
        stats.earliestNs = std::min(stats.earliestNs, delay);
        stats.latestNs = std::max(stats.latestNs, delay);
        if (previous != nullptr) {
            const auto interval =
                static_cast<std::int64_t>(frame.firstAppearanceNs - previous->firstAppearanceNs);
            const auto ideal = static_cast<std::int64_t>(frame.intendedNs - previous->intendedNs);
            // Frames meant to be 14 ms apart that appear 16 ms apart deviate by 2 ms. If a frame
            // between them was not shown, both distances span the gap, so the skip itself adds no
            // deviation.
            const std::int64_t deviation = interval - ideal;
            if (intervals == 0) {
                stats.shortestIntervalNs = stats.longestIntervalNs = interval;
            }
            stats.shortestIntervalNs = std::min(stats.shortestIntervalNs, interval);
            stats.longestIntervalNs = std::max(stats.longestIntervalNs, interval);
            stats.largestDeviationNs = std::max(stats.largestDeviationNs, std::abs(deviation));
            squares += static_cast<double>(deviation) * static_cast<double>(deviation);
            ++intervals;
        }
        previous = &frame;
    }
    // With fewer than two shown frames there is no interval to average, and the result is 0.
    stats.rmsDeviationNs = intervals > 0 ? std::sqrt(squares / intervals) : 0;
    countUneven(scanoutCounts, stats);
    return stats;
}

}  // namespace

// Passes on the rate the display mode reports, which can differ from the monitor's true period.
// The variable range is filled in just when the host is supposed to know of it.
DisplayFacts factsOf(const MonitorKind& monitor, bool variableRefreshKnown) {
    DisplayFacts facts;
    facts.refreshMillihertz = monitor.reportedMillihertz;
    facts.canWaitForVblank = true;
    if (monitor.variable() && variableRefreshKnown) {
        // The shortest interval gives the highest rate, and the longest one below gives the
        // lowest.
        facts.variableHighestMillihertz =
            static_cast<std::uint32_t>(DisplayClock::NANOSECOND_MILLIHERTZ / monitor.periodNs);
        facts.variableLowestMillihertz =
            static_cast<std::uint32_t>(DisplayClock::NANOSECOND_MILLIHERTZ / monitor.longestNs);
    }
    return facts;
}

// stats has to follow run, which has the monitors finish their scan-outs before it returns.
PresentStats simulatePresents(const SimulationSetup& setup) {
    HostLoop loop(setup);
    loop.run();
    return loop.stats();
}

}  // namespace orvanth
