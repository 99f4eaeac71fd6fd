#pragma once

#include <cstdint>

#include "app/Program.h"
#include "pc/DisplayClock.h"
#include "pc/EmulatedPc.h"

namespace orvanth {

// Runs the program at the emulated display's pace against a host's clock:
// virtual time for the headless host, the monotonic clock for the window,
// the page's animation clock in a browser. The host says what time it is;
// the pacer moves the PC's clock to each refresh as it falls due, so every
// refresh draws one frame, whatever the rate the host wakes at.
//
// A host that falls behind (a busy machine, a hidden browser tab) catches up
// at most MAX_CATCH_UP_NS of the time it lost, three refreshes: when the
// PC's clock lags the host's by more while a frame waits for its refresh,
// the rest is let go, so
// a host that comes back after a minute draws a few frames, not four
// thousand.
// DIFFERS: for the time let go the emulated PC's clock, and so its tick
// count, stands still, where a real PC's would have run on.
class RefreshPacer {
public:
    // One display refresh, rounded down to the nanosecond.
    static constexpr std::uint64_t REFRESH_PERIOD_NS =
        DisplayClock::NANOSECOND_MILLIHERTZ / DisplayClock::REFRESH_MILLIHERTZ;
    // How far the PC's clock may lag the host's at a wait: enough to keep
    // the pace on a host waking at 24 Hz, little enough that a returning
    // host does not run on.
    static constexpr std::uint64_t MAX_CATCH_UP_NS = 3 * REFRESH_PERIOD_NS;
    // How long before a refresh instant a host that can wake when it likes
    // runs the frame of that refresh: it takes the waiting events, lets the
    // program poll its key, compute and draw, and presents at once, so a key
    // reaches the screen in the refresh it was pressed in. Enough for a late
    // wake-up, the frame's work and a present of the changed part. Such a
    // host passes its time plus this lead to step().
    static constexpr std::uint64_t WAKE_LEAD_NS = 1'500'000;

    RefreshPacer(EmulatedPc& pc, Program& program) : pc_(pc), program_(program) {}

    // Runs the program at host time `hostNs` (nanoseconds since the program
    // started) to its next event: FrameDrawn (the frame's key not yet
    // polled), NeedRetrace (the next refresh is not due yet), NeedKey or
    // Ended. Time goes on while the program waits for a key or has ended:
    // the tick count runs and the cursor blinks. A host clock that steps
    // back changes nothing. While the Pause key holds the program, each
    // refresh that falls due is a FrameDrawn too, with the screen as the
    // program left it, so that a host shows one frame a refresh throughout
    // and a key script's frames count the pictures shown.
    StepResult step(std::uint64_t hostNs);

    // Runs every frame due by `hostNs` and returns why it stopped: NeedRetrace,
    // NeedKey or Ended. Keys pushed before the call are polled by the frames
    // it runs.
    StepResult runUntil(std::uint64_t hostNs);

    // The host time at which the refresh the program waits for falls due.
    std::uint64_t nextRefreshHostTime() const { return pc_.nextRefreshTime() + droppedNs_; }

    // Frames shown so far, those of refreshes while the program was held
    // among them; the first is frame 1.
    int framesDrawn() const { return framesDrawn_; }
    // Host time let go because the host fell behind.
    std::uint64_t droppedNs() const { return droppedNs_; }

private:
    EmulatedPc& pc_;
    Program& program_;
    std::uint64_t droppedNs_ = 0;
    int framesDrawn_ = 0;
};

}  // namespace orvanth
