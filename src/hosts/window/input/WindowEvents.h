#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "hosts/common/RunClock.h"
#include "hosts/window/RunEnding.h"
#include "hosts/window/desktop/X11EventWait.h"
#include "hosts/window/input/QuitSignals.h"

namespace orvanth {

class EmulatedPc;
class Screenshots;
class VideoRecorder;
class SdlGamepad;
class SdlDisplay;
class SdlKeyInput;

// The window's events: keys go to the key input, uncovering and resizing
// draw the picture again, Alt+Enter toggles full screen, Print Screen and
// Ctrl+F5 write a screenshot and Ctrl+Alt+F5 or Ctrl+Shift+F5 starts or
// ends a video (those keys never reach the PC), a gamepad's
// controls become keys, and closing the
// window (or SIGINT or SIGTERM, which SDL turns into a quit event) ends the
// run, which says what ended it.
// Waiting happens here, on the X connection or in SDL's event wait, never
// by spinning.
class WindowEvents {
public:
    WindowEvents(SdlDisplay& display, SdlKeyInput& keys, const EmulatedPc& pc,
                 const RunClock& clock, Screenshots& screenshots, VideoRecorder& videos,
                 SdlGamepad& gamepad);

    // Handles events as they come until `until` on the window's clock, or
    // until the window is closed; with `stopAtKey`, also as soon as a key
    // waits in the PC's keyboard buffer. The wait never ends before
    // `until`, and a fraction of a millisecond after it at most, as far as
    // the system's scheduler allows.
    void waitUntil(std::uint64_t until, bool stopAtKey);
    // Handles the events that have arrived, without waiting.
    void handleWaiting();
    // The same just before a refresh, so that its frame sees every key
    // pressed until then; where the X connection is waited on, SDL's
    // events are gathered only when something is waiting there or a quit
    // signal came, and otherwise every few refreshes for what only SDL
    // watches (a game controller plugged in).
    void handleBeforeRefresh();

    // From now on any key (or gamepad button) ends the run, as closing the
    // window does; the window's own keys still do their work.
    void endOnAnyKey() { endOnAnyKey_ = true; }

    // The file of the screenshot taken since the last call, if any.
    std::optional<std::string> takeScreenshotTaken() {
        return std::exchange(screenshotTaken_, std::nullopt);
    }

    // The user closed the window or interrupted the process.
    bool quitRequested() const { return ending_.has_value(); }
    // What asked for the end first, once quitRequested().
    RunEnding ending() const { return ending_.value_or(RunEnding::QuitAsked); }
    // Whether the window may be on another monitor, or its monitor's mode
    // changed, since the last call.
    bool takeDisplayChange() {
        const bool changed = displayChanged_;
        displayChanged_ = false;
        return changed;
    }

private:
    // What follows each batch of events, gathered or not: a key press
    // without text stored, a held control's repeat, a full-screen change due.
    void afterEvents();
    void handle(const SDL_Event& event);
    void handleKeyDown(const SDL_KeyboardEvent& key);
    void endBy(RunEnding ending) {
        if (!ending_) {
            ending_ = ending;
        }
    }

    SdlDisplay& display_;
    SdlKeyInput& keys_;
    const EmulatedPc& pc_;
    const RunClock& clock_;
    Screenshots& screenshots_;
    VideoRecorder& videos_;
    SdlGamepad& gamepad_;
    X11EventWait x11Wait_;
    QuitSignals quitSignals_;
    std::optional<RunEnding> ending_;
    bool endOnAnyKey_ = false;
    bool displayChanged_ = false;
    int refreshesUngathered_ = 0;  // refreshes since SDL last gathered its events
    std::optional<std::string> screenshotTaken_;
};

}  // namespace orvanth
