#pragma once

#include <cstdint>

#include "app/Program.h"
#include "pc/EmulatedPc.h"

namespace orvanth {

// Runs the program at the emulated display's 70.086 Hz from a clock that is
// not the PC's own: a page's animation frames, which come at the monitor's
// rate, late when the page is busy, and not at all while its tab is hidden.
//
// Each call runs every refresh that is due by the page's time, one frame per
// refresh, so the pace is the display's whatever the monitor's. When the page
// has fallen further behind than MAX_CATCH_UP_NS, the rest is let go, and a
// tab that comes back after a minute draws a few frames, not four thousand.
// DIFFERS: for the time let go the emulated PC's clock, and so its tick
// count, stands still, where a real PC's would have run on.
class RefreshPacer {
public:
    // One display refresh, rounded down to the nanosecond.
    static constexpr std::uint64_t REFRESH_PERIOD_NS = 1'000'000'000'000ULL / 70'086;
    // At most three refreshes a call: enough to keep the pace on a monitor
    // down to 24 Hz, few enough that a returning tab does not run on.
    static constexpr std::uint64_t MAX_CATCH_UP_NS = 3 * REFRESH_PERIOD_NS;

    RefreshPacer(EmulatedPc& pc, Program& program) : pc_(pc), program_(program) {}

    // Steps the program through every refresh due by `pageNs`, the page's
    // time in nanoseconds since this program started, and returns why it
    // stopped: NeedRetrace (waiting for a refresh still to come), NeedKey or
    // Ended. Keys pushed into the PC before the call are polled by the frames
    // it runs.
    StepResult runUntil(std::uint64_t pageNs) {
        const std::uint64_t target = emulatedTimeFor(pageNs);
        for (;;) {
            const StepResult result = program_.step();
            switch (result) {
                case StepResult::FrameDrawn:
                    ++framesDrawn_;
                    break;
                case StepResult::NeedRetrace: {
                    const std::uint64_t refresh = pc_.nextRefreshTime();
                    if (refresh <= target) {
                        pc_.setTime(refresh);
                        break;
                    }
                    pc_.setTime(target);
                    return StepResult::NeedRetrace;
                }
                case StepResult::NeedKey:
                case StepResult::Ended:
                    // Time goes on at the prompt and after the farewell: the
                    // tick count runs and the cursor blinks.
                    pc_.setTime(target);
                    return result;
            }
        }
    }

    // Frames drawn so far.
    int framesDrawn() const { return framesDrawn_; }
    // Page time let go because the page fell behind.
    std::uint64_t droppedNs() const { return droppedNs_; }

private:
    // The PC's time that corresponds to page time `pageNs`, after letting go
    // of any lag beyond MAX_CATCH_UP_NS. Never earlier than the PC's time.
    std::uint64_t emulatedTimeFor(std::uint64_t pageNs) {
        const std::uint64_t now = pc_.time();
        const std::uint64_t wanted = pageNs > droppedNs_ ? pageNs - droppedNs_ : 0;
        if (wanted <= now) {
            return now;
        }
        if (wanted - now > MAX_CATCH_UP_NS) {
            droppedNs_ += wanted - now - MAX_CATCH_UP_NS;
            return now + MAX_CATCH_UP_NS;
        }
        return wanted;
    }

    EmulatedPc& pc_;
    Program& program_;
    std::uint64_t droppedNs_ = 0;
    int framesDrawn_ = 0;
};

}  // namespace orvanth
