#include "hosts/window/input/WindowEvents.h"

#include <chrono>
#include <thread>

#include "hosts/window/input/SdlGamepad.h"
#include "hosts/window/input/SdlKeyInput.h"
#include "hosts/window/recording/VideoRecorder.h"
#include "hosts/window/screenshots/Screenshots.h"
#include "hosts/window/video/SdlDisplay.h"
#include "pc/EmulatedPc.h"
#include "pc/Nanoseconds.h"

namespace orvanth {

namespace {
// How often SDL gathers its events at a refresh with nothing waiting on the
// X connection: ten times a second. Gathering looks at the connection
// several times and at the device monitor, in seven system calls, which
// at every refresh cost a tenth of the window's time with the craft
// turning.
constexpr int REFRESHES_A_GATHERING = 7;
}  // namespace

WindowEvents::WindowEvents(SdlDisplay& display, SdlKeyInput& keys, const EmulatedPc& pc,
                           const RunClock& clock, Screenshots& screenshots, VideoRecorder& videos,
                           SdlGamepad& gamepad)
    : display_(display),
      keys_(keys),
      pc_(pc),
      clock_(clock),
      screenshots_(screenshots),
      videos_(videos),
      gamepad_(gamepad),
      x11Wait_(display.window()) {}

void WindowEvents::waitUntil(std::uint64_t until, bool stopAtKey) {
    for (;;) {
        const std::uint64_t now = clock_.now();
        if (quitRequested() || now >= until || (stopAtKey && pc_.keysWaiting() > 0)) {
            return;
        }
        if (x11Wait_.usable()) {
            // What comes meanwhile is handled as it comes.
            if (x11Wait_.wait(until - now)) {
                handleWaiting();
            }
            continue;
        }
        // SDL waits in whole milliseconds; the last fraction of one is slept
        // here, and what comes meanwhile waits for handleWaiting().
        const std::uint64_t left = until - now;
        if (left < NANOSECONDS_PER_MILLISECOND) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(left));
            continue;
        }
        const int milliseconds = static_cast<int>(left / NANOSECONDS_PER_MILLISECOND);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, milliseconds) != 0) {
            handle(event);
            handleWaiting();
        }
    }
}

void WindowEvents::handleBeforeRefresh() {
    if (x11Wait_.usable() && !QuitSignals::signalled() &&
        ++refreshesUngathered_ < REFRESHES_A_GATHERING && !x11Wait_.waiting()) {
        afterEvents();
        return;
    }
    handleWaiting();
}

void WindowEvents::handleWaiting() {
    refreshesUngathered_ = 0;
    // Gathered once; each SDL_PollEvent() would gather them again.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handle(event);
    }
    afterEvents();
}

void WindowEvents::afterEvents() {
    keys_.flush();
    gamepad_.update(SDL_GetTicks64());
    display_.updateFullScreen();
}

void WindowEvents::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            endBy(QuitSignals::ending());
            break;
        case SDL_KEYDOWN:
            handleKeyDown(event.key);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            gamepad_.handle(event);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            // While a script plays, a pad's button ends it like a key, and
            // its controls type nothing.
            if (endOnAnyKey_) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                    endBy(RunEnding::ButtonEndedPlay);
                }
            } else {
                gamepad_.handle(event);
            }
            break;
        case SDL_SYSWMEVENT:
            display_.handleSystemEvent(*event.syswm.msg);
            // A window destroyed by another client ends the run as closing it does.
            if (display_.windowGone()) {
                endBy(RunEnding::WindowDestroyed);
            }
            break;
        case SDL_TEXTINPUT:
            if (!endOnAnyKey_) {
                keys_.textTyped(event.text.text);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                display_.presentAgain();
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                endBy(RunEnding::WindowClosed);
            }
            // Moved, resized or taken to full screen, it may be on another monitor.
            if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_MOVED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                displayChanged_ = true;
            }
            break;
        case SDL_DISPLAYEVENT:  // a monitor came, went or turned
            displayChanged_ = true;
            break;
        default:
            break;
    }
}

void WindowEvents::handleKeyDown(const SDL_KeyboardEvent& key) {
    const SDL_Keysym& keysym = key.keysym;
    const bool isEnter =
        keysym.scancode == SDL_SCANCODE_RETURN || keysym.scancode == SDL_SCANCODE_KP_ENTER;
    if (isEnter && (keysym.mod & KMOD_ALT) != 0) {
        // Alt+Enter belongs to the window, never to the program.
        keys_.flush();
        if (key.repeat == 0) {
            display_.toggleFullScreen();
        }
        return;
    }
    const bool isF5 = keysym.scancode == SDL_SCANCODE_F5;
    const bool withCtrl = (keysym.mod & KMOD_CTRL) != 0;
    // Ctrl+Alt+F5, or Ctrl+Shift+F5 where the desktop takes Ctrl+Alt+F5 to
    // switch to a text console.
    if (isF5 && withCtrl && (keysym.mod & (KMOD_ALT | KMOD_SHIFT)) != 0) {
        // The window's own key: a video starts, or the one under way ends.
        keys_.flush();
        if (key.repeat == 0) {
            videos_.toggle();
        }
        return;
    }
    const bool takesScreenshot = keysym.scancode == SDL_SCANCODE_PRINTSCREEN || (isF5 && withCtrl);
    if (takesScreenshot) {
        // The window's own key too: the screen as it is, before the next key.
        keys_.flush();
        if (key.repeat == 0) {
            if (std::optional<std::string> path = screenshots_.take(pc_, pc_.time())) {
                screenshotTaken_ = std::move(path);
            }
        }
        return;
    }
    if (endOnAnyKey_) {
        if (key.repeat == 0) {
            endBy(RunEnding::KeyEndedPlay);
        }
        return;
    }
    keys_.keyDown(keysym);
}

}  // namespace orvanth
