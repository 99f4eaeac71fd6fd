#pragma once

#include <cstdint>

#include "app/Program.h"
#include "hosts/common/RefreshPacer.h"
#include "pc/EmulatedPc.h"

namespace orvanth {

// The page's pacing: each animation frame runs the refreshes due by the time
// its picture reaches the monitor, and the program stops right after drawing
// the last of them, before that frame's key poll. The poll, the next frame's
// work and its drawing then all come in the next animation frame that has a
// refresh due, after the page has handed over every key pressed meanwhile:
// a key shows in the first picture drawn after it, as late as the refresh
// allows. The emulated clock and the pace are the refresh pacer's.
class AnimationFramePacer {
public:
    AnimationFramePacer(EmulatedPc& pc, Program& program) : pc_(pc), pacer_(pc, program) {}

    // Runs every refresh due by `showNs`, page time in nanoseconds since the
    // program started, and returns why it stopped: FrameDrawn (held before
    // the key poll until a later refresh falls due), NeedRetrace, NeedKey or
    // Ended. After each step of the program, stepped(frame, result) is
    // called with the frame whose key poll the step ran (0 for the read at
    // the start prompt) and what the step ended in, so that the keys taken
    // are known by their frame, and keys go in once a frame is drawn.
    template <typename Stepped>
    StepResult runUntil(std::uint64_t showNs, Stepped&& stepped) {
        for (;;) {
            if (heldAfterDraw_ && pacer_.nextRefreshHostTime() > showNs) {
                keepClock(showNs);
                return StepResult::FrameDrawn;
            }
            const int frame = pacer_.framesDrawn();
            const StepResult result = pacer_.step(showNs);
            stepped(frame, result);
            heldAfterDraw_ = result == StepResult::FrameDrawn;
            if (!heldAfterDraw_) {
                return result;
            }
        }
    }
    StepResult runUntil(std::uint64_t showNs) {
        return runUntil(showNs, [](int, StepResult) {});
    }

    const RefreshPacer& refreshPacer() const { return pacer_; }

private:
    void keepClock(std::uint64_t showNs);

    EmulatedPc& pc_;
    RefreshPacer pacer_;
    bool heldAfterDraw_ = false;
};

}  // namespace orvanth
