#include "hosts/window/WindowRun.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "hosts/common/TerminalEcho.h"
#include "hosts/window/audio/SdlBeeper.h"
#include "hosts/window/video/SdlDisplay.h"
#include "pc/Nanoseconds.h"

namespace orvanth {

namespace {
// How long the farewell stays in the window once the program has ended.
constexpr std::uint64_t FAREWELL_NANOSECONDS = 1500 * NANOSECONDS_PER_MILLISECOND;
// How often the monitor is looked at again without an event saying it may
// have changed: a display mode changed in place comes with none.
constexpr std::uint64_t DISPLAY_CHECK_NANOSECONDS = NANOSECONDS_PER_SECOND;
}  // namespace

WindowRun::WindowRun(SdlDisplay& display, SdlBeeper& beeper, const WindowSettings& settings,
                     FlightRecorder& recorder, FlightPlayer& player)
    : display_(display),
      beeper_(beeper),
      screen_(display),
      recorder_(recorder),
      player_(player),
      screenshots_(settings.screenshotFolder, stderr, settings.screenshotSize),
      videos_(settings.videoFolder, *video::videoFormatNamed(settings.videoFormat)),
      events_(display, keys_, *pc_, clock_, screenshots_, videos_, gamepad_),
      presenter_(display, settings.present) {
    if (player_.playing()) {
        events_.endOnAnyKey();
    }
}

int WindowRun::run() {
    checkDisplay();
    for (;;) {
        const int frame = pacer_.framesDrawn();  // whose poll comes next; 0 at the prompt
        const StepResult result = pacer_.step(displayTime());
        noteKeysTaken(frame);
        recorder_.writeWaiting();
        playBeeps();
        switch (result) {
            case StepResult::NeedKey:
                player_.answerPrompt(*pc_);
                showScreen();
                waitForKey();
                break;
            case StepResult::NeedRetrace:
                waitForRefresh();
                break;
            case StepResult::FrameDrawn:
                // Presented when the present mode says (at once, in the
                // exact mode); the next frame's key poll and work wait for
                // its refresh, so that they see every key pressed until just
                // before it.
                frameLog_.frameDrawn();
                if (videos_.frameDrawn(*pc_, std::exchange(beepBegan_, false))) {
                    frameLog_.videoFrame();
                }
                player_.frameDrawn(pacer_.framesDrawn(), *pc_);
                presenter_.scheduler().pictureDrawn(pc_->time() + pacer_.droppedNs(), clock_.now());
                waitForRefresh();
                break;
            case StepResult::Ended:
                videos_.end();
                recorder_.ended(RunEnding::ProgramQuit, pacer_.framesDrawn());
                holdFarewell();
                recorder_.finish();
                TerminalEcho::echo(*pc_, stdout);
                return pc_->exitCode();
        }
        // Taken while the program waited: the screen held the picture of the
        // last frame drawn, as the capture tool writes it for that frame.
        if (const std::optional<std::string> shot = events_.takeScreenshotTaken()) {
            recorder_.screenshotTaken(pacer_.framesDrawn(), *shot);
        }
        if (events_.takeDisplayChange() || clock_.now() >= nextDisplayCheckNs_) {
            checkDisplay();
        }
        if (events_.quitRequested()) {
            videos_.end();
            recorder_.ended(events_.ending(), pacer_.framesDrawn());
            recorder_.finish();
            TerminalEcho::echo(*pc_, stdout);
            return 0;
        }
    }
}

// Until shortly before the next refresh instant (in the host mode, the
// monitor's next vertical blank, when the PC's refresh is begun), making the
// presents that fall due meanwhile; then every event waiting.
void WindowRun::waitForRefresh() {
    const std::uint64_t lead = RefreshPacer::WAKE_LEAD_NS;
    while (!events_.quitRequested()) {
        const std::uint64_t due = pacer_.nextRefreshHostTime();
        const PresentScheduler::Step step =
            presenter_.scheduler().nextStep(clock_.now(), due, due > lead ? due - lead : 0);
        switch (step.kind) {
            case PresentScheduler::Step::Kind::Present:
                present();
                break;
            case PresentScheduler::Step::Kind::Sleep:
                events_.waitUntil(step.untilNs, false);
                break;
            case PresentScheduler::Step::Kind::Draw:
                if (presenter_.plan().mode == PresentMode::Host) {
                    pc_->beginRefresh();
                }
                events_.handleBeforeRefresh();
                return;
        }
    }
}

// The keys the program took in the step just run, for the frame log and the
// recorder: the read at the prompt (frame 0) or frame `frame`'s poll. A step
// runs the program to its next frame drawn, prompt or end, so it takes one
// key at most, far fewer than the PC's report keeps.
void WindowRun::noteKeysTaken(int frame) {
    const KeysTaken taken = pc_->takeKeysTaken();
    for (int key = 0; key < taken.count(); ++key) {
        frameLog_.keyPolled();
    }
    for (const BiosKeyCode key : taken.keys()) {
        recorder_.keyTaken(frame, key);
    }
    // A hold begun or ended is written as Pause, which ends a hold as any
    // key does.
    for (int press = pc_->takeHoldPresses(); press > 0; --press) {
        recorder_.holdKeyPressed(frame, KeyStroke::pauseKey());
    }
}

bool WindowRun::showScreen() {
    if (!screen_.show(*pc_, clock_.now())) {
        return false;
    }
    frameLog_.screenShown();
    return true;
}

// Makes the present the scheduler has due: the PC's screen as it is now,
// or the last picture again.
void WindowRun::present() {
    PresentScheduler& scheduler = presenter_.scheduler();
    const bool copy = scheduler.takePresent(clock_.now());
    bool presented = !copy && showScreen();
    if (copy || (!presented && presenter_.plan().mode == PresentMode::Host)) {
        // The host mode's pace comes from the presents, so an unchanged
        // picture is presented again too.
        display_.presentAgain();
        presented = true;
    }
    if (presented) {
        scheduler.presentReturned(clock_.now());
        frameLog_.presentPath(display_.presentPath());
    }
}

// The monitor may have changed: plan again, and in the host mode let the
// monitor begin the PC's refreshes, and the next video run at its rate.
void WindowRun::checkDisplay() {
    nextDisplayCheckNs_ = clock_.now() + DISPLAY_CHECK_NANOSECONDS;
    if (presenter_.checkDisplay()) {
        pc_->setRefreshFromHost(presenter_.plan().mode == PresentMode::Host);
    }
    videos_.setDisplayMillihertz(presenter_.displayMillihertz());
}

void WindowRun::playBeeps() {
    if (beepGate_.sound(pc_->takeBeeps(), clock_.now())) {
        beeper_.beep();
        beepBegan_ = true;  // with the next frame drawn, in a video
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
