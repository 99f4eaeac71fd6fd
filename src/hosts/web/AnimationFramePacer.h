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
    // Ended.
    StepResult runUntil(std::uint64_t showNs);

    const RefreshPacer& refreshPacer() const { return pacer_; }

private:
    EmulatedPc& pc_;
    RefreshPacer pacer_;
    bool heldAfterDraw_ = false;
};

}  // namespace orvanth
