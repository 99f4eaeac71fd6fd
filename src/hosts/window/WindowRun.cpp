#include "hosts/window/WindowRun.h"

#include <algorithm>
#include <cstdio>

#include "hosts/window/SdlBeeper.h"
#include "hosts/window/TerminalEcho.h"

namespace orvanth {

namespace {
// How long the farewell stays in the window once the program has ended.
constexpr std::uint64_t FAREWELL_NANOSECONDS = 1'500'000'000;
}  // namespace

WindowRun::WindowRun(SdlDisplay& display, SdlBeeper& beeper)
    : beeper_(beeper), screen_(display, frameLog_), events_(display, keys_, *pc_, clock_) {}

int WindowRun::run() {
    for (;;) {
        const int keysBefore = pc_->keysWaiting();
        const StepResult result = pacer_.step(displayTime());
        for (int left = pc_->keysWaiting(); left < keysBefore; ++left) {
            frameLog_.keyPolled();
        }
        playBeeps();
        switch (result) {
            case StepResult::NeedKey:
                showScreen();
                waitForKey();
                break;
            case StepResult::NeedRetrace:
                waitForRefresh();
                break;
            case StepResult::FrameDrawn:
                // Presented at once; the next frame's key poll and work wait
                // for its refresh, so that they see every key pressed until
                // just before it.
                frameLog_.frameDrawn();
                showScreen();
                waitForRefresh();
                break;
            case StepResult::Ended:
                holdFarewell();
                TerminalEcho::echo(*pc_, stdout);
                return pc_->exitCode();
        }
        if (events_.quitRequested()) {
            TerminalEcho::echo(*pc_, stdout);
            return 0;
        }
    }
}

// Until shortly before the next refresh instant, then every event waiting.
void WindowRun::waitForRefresh() {
    const std::uint64_t due = pacer_.nextRefreshHostTime();
    const std::uint64_t lead = RefreshPacer::WAKE_LEAD_NS;
    events_.waitUntil(due > lead ? due - lead : 0, false);
    events_.handleWaiting();
}

void WindowRun::showScreen() { screen_.show(*pc_, clock_.now()); }

void WindowRun::playBeeps() {
    if (pc_->takeBeeps() > 0) {
        beeper_.beep();
    }
    beeper_.idle();
}

// At a prompt: sleeps until a key is stored, waking only to turn the cursor.
void WindowRun::waitForKey() {
    while (!events_.quitRequested() && pc_->keysWaiting() == 0) {
        const std::uint64_t blink = ScreenRenderer::nextBlinkAfter(clock_.now());
        events_.waitUntil(blink, true);
        if (clock_.now() >= blink) {
            showScreen();
        }
    }
}

// The program has returned to the system; its last screen stays in the
// window for a moment, as it stayed on the monitor, so the farewell is seen.
// A key or closing the window ends the wait at once.
void WindowRun::holdFarewell() {
    const std::uint64_t until = clock_.now() + FAREWELL_NANOSECONDS;
    while (!events_.quitRequested() && pc_->keysWaiting() == 0 && clock_.now() < until) {
        pacer_.step(displayTime());
        showScreen();
        events_.waitUntil(std::min(until, ScreenRenderer::nextBlinkAfter(clock_.now())), true);
    }
}

}  // namespace orvanth
