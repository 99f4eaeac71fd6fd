/*
 * Plays a host's draw, sleep and present loop against a modelled monitor, in simulated
 * nanoseconds, and measures how evenly the frames appear. The setup yields the display facts,
 * these yield a present plan, and the scheduler then decides each step while the loop carries it
 * out and moves the clock. The monitor records which frame each scanout showed. Afterwards those
 * scanouts are matched with the instant intended for each frame, so the statistics make sense only
 * once the run has finished.
 */
#include "PresentSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "hosts/common/PresentScheduler.h"
#include "pc/DisplayClock.h"

namespace orvanth {

namespace {

// Frames and scanouts near either end are left out of most figures. A run of 2 s counts instants
// from 0.5 s to 1.8 s, both included.
constexpr std::uint64_t WARM_UP_NS = 500'000'000;
constexpr std::uint64_t TAIL_NS = 200'000'000;

// A record's index in frames_ is the frame number handed to the monitor, which is how scanouts
// find their way back to it.
struct FrameRecord {
    std::uint64_t intendedNs;
    int scanouts = 0;
    std::uint64_t firstAppearanceNs = 0;
};

class HostLoop {
public:
    explicit HostLoop(const SimulationSetup& setup)
        : setup_(setup), monitor_(setup.monitor, setup.seed), random_(setup.seed * 7919 + 1) {
        // The plan sees only these facts, with the rate the monitor reports, while the monitor
        // model runs from its full specification. The two may differ.
        const DisplayFacts facts = factsOf(setup.monitor, setup.variableRefreshKnown);
        plan_ = choosePresentPlan(setup.asked, facts);
        scheduler_.setPlan(plan_, facts.refreshMillihertz);
        frames_.reserve(setup.durationNs / 1'000'000);
    }

    void run() {
        // However the scheduler errs, the run ends: at the end of its time,
        // or when it asks for more presents than a refresh could want.
        constexpr int MOST_STEPS_A_FRAME = 16;
        // Steps are counted over the whole run, and the allowance grows by 16 with each frame
        // drawn: 32 before the first, 48 after it. Unused steps carry over.
        int steps = 0;
        for (;;) {
            if (now_ >= setup_.durationNs ||
                ++steps > MOST_STEPS_A_FRAME * (static_cast<int>(next_) + 1)) {
                // Only a stop with time still left counts as a runaway; reaching the end of the
                // time is the normal way out.
                runaway_ = now_ < setup_.durationNs;
                monitor_.finish(std::max(now_, setup_.durationNs));
                return;
            }
            const std::uint64_t refresh = DisplayClock::refreshStart(next_);
            // The min keeps the unsigned subtraction from wrapping when the lead is longer than
            // the time before the refresh: 5 ms less a lead of 8 ms gives 0.
            const std::uint64_t drawFrom = refresh - std::min(refresh, setup_.drawLeadNs);
            const PresentScheduler::Step step = scheduler_.nextStep(now_, refresh, drawFrom);
            switch (step.kind) {
                case PresentScheduler::Step::Kind::Present:
                    present();
                    break;
                case PresentScheduler::Step::Kind::Sleep:
                    // A sleep past the end would change nothing more, so the run closes here and
                    // does not count as a runaway.
                    if (step.untilNs >= setup_.durationNs) {
                        monitor_.finish(setup_.durationNs);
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
    void draw(std::uint64_t refresh) {
        // The refresh was missed if the next one has already begun by the time its picture is
        // drawn. The picture is still drawn and recorded, so the frame numbers keep no gaps.
        if (plan_.mode != PresentMode::Host && now_ >= DisplayClock::refreshStart(next_ + 1)) {
            ++missedRefreshes_;
        }
        scheduler_.pictureDrawn(refresh, now_);
        frames_.push_back({scheduler_.intendedAppearance()});
        // Refreshes count from 1 and frames from 0, so refresh 1 is frame 0, the index of the
        // record just added. This has to be worked out before next_ moves on.
        held_ = static_cast<int>(next_ - 1);
        ++next_;
    }

    void sleepUntil(std::uint64_t ns) {
        // A time already past leaves both the clock and the random sequence alone. Otherwise the
        // wake comes 0 to wakeLatenessNs late, both ends included, taken from the generator's
        // upper bits. The setup's seed makes these delays repeatable.
        if (ns > now_) {
            random_ = random_ * 6364136223846793005ULL + 1442695040888963407ULL;
            now_ = ns + (random_ >> 33) % (setup_.wakeLatenessNs + 1);
        }
    }

    void present() {
        scheduler_.takePresent(now_);
        const std::uint64_t returned = monitor_.present(now_, held_, plan_.waitForVblank);
        // A present that waits for the vertical blank blocks the host, so the clock moves to its
        // return, never backwards, and the scheduler is told. One that does not wait costs no
        // simulated time.
        if (plan_.waitForVblank) {
            now_ = std::max(now_, returned);
            scheduler_.presentReturned(now_);
        } else {
            ++unsynchronised_;
        }
    }

    SimulationSetup setup_;
    MonitorModel monitor_;
    PresentPlan plan_;
    PresentScheduler scheduler_;
    std::vector<FrameRecord> frames_;
    std::uint64_t random_;
    std::uint64_t now_ = 0;
    std::uint64_t next_ = 1;  // the refresh whose frame comes next
    int held_ = -1;           // the frame the host holds
    int missedRefreshes_ = 0;
    int unsynchronised_ = 0;
    bool runaway_ = false;  // the scheduler asked for step after step without end
};

PresentStats HostLoop::stats() const {
    PresentStats stats;
    stats.plan = plan_;
    stats.missedRefreshes = missedRefreshes_;
    stats.presentsUnsynchronised = unsynchronised_;
    stats.ranToTheEnd = !runaway_;
    std::vector<FrameRecord> frames = frames_;
    const auto counted = [&](std::uint64_t ns) {
        return ns >= WARM_UP_NS && ns + TAIL_NS <= setup_.durationNs;
    };

    int lastShown = -1;
    std::size_t newestDue = 0;  // frames whose intended instant has come
    for (const Scanout& scanout : monitor_.scanouts()) {
        if (scanout.frame < lastShown) {
            stats.inOrder = false;
        }
        // Keeping the highest frame so far means that any later return to an older one is noticed,
        // not just a step back from the scanout before.
        lastShown = std::max(lastShown, scanout.frame);
        while (newestDue < frames.size() && frames[newestDue].intendedNs <= scanout.atNs) {
            ++newestDue;
        }
        if (scanout.frame < 0) {
            continue;
        }
        FrameRecord& frame = frames[static_cast<std::size_t>(scanout.frame)];
        if (frame.scanouts++ == 0) {
            frame.firstAppearanceNs = scanout.atNs;
        }
        if (counted(scanout.atNs)) {
            // With five frames due, the newest is number 4, so a scanout of frame 3 is one behind.
            // A frame shown before its instant gives a negative number.
            const int behind = static_cast<int>(newestDue) - 1 - scanout.frame;
            stats.mostFramesBehind = std::max(stats.mostFramesBehind, behind);
        }
    }

    bool firstShown = true;
    const FrameRecord* previous = nullptr;
    double squares = 0;
    int intervals = 0;
    for (const FrameRecord& frame : frames) {
        if (!counted(frame.intendedNs)) {
            continue;
        }
        ++stats.frames;
        if (frame.scanouts == 0) {
            ++stats.neverShown;
            continue;
        }
        ++stats.shown;
        stats.shownMoreThanOnce += frame.scanouts > 1 ? 1 : 0;
        // The unsigned difference wraps for a frame that came early, and the cast turns it back
        // into a negative delay: intended at 1000 and shown at 900 gives -100.
        const auto delay = static_cast<std::int64_t>(frame.firstAppearanceNs - frame.intendedNs);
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
            // A frame never shown does not become the previous one, so both interval and ideal
            // span the gap. With frames intended at 0, 14 and 28 ms and the middle one lost, the
            // ideal is 28 ms; the loss shows in neverShown, not as a deviation.
            const auto ideal = static_cast<std::int64_t>(frame.intendedNs - previous->intendedNs);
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
    stats.rmsDeviationNs = intervals > 0 ? std::sqrt(squares / intervals) : 0;
    return stats;
}

}  // namespace

DisplayFacts factsOf(const MonitorSpec& monitor, bool variableRefreshKnown) {
    DisplayFacts facts;
    facts.refreshMillihertz = monitor.reportedMillihertz;
    facts.canWaitForVblank = true;
    // The variable range is filled in only when the monitor has one and the host is taken to know
    // it. Dividing by the period turns the order round: periodNs gives the highest rate and
    // longestNs the lowest, both rounded down.
    if (monitor.variable() && variableRefreshKnown) {
        facts.variableHighestMillihertz =
            static_cast<std::uint32_t>(DisplayClock::NANOSECOND_MILLIHERTZ / monitor.periodNs);
        facts.variableLowestMillihertz =
            static_cast<std::uint32_t>(DisplayClock::NANOSECOND_MILLIHERTZ / monitor.longestNs);
    }
    return facts;
}

PresentStats simulatePresents(const SimulationSetup& setup) {
    HostLoop loop(setup);
    loop.run();
    return loop.stats();
}

}  // namespace orvanth
