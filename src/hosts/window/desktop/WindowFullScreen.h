#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <memory>

#include "hosts/window/desktop/FullScreenToggle.h"

namespace orvanth {

// Full screen for the window, toggled without ever waiting in the flight.
//
// On X11 the window asks the window manager itself, with the standard
// full-screen state message, and learns the outcome from the window's state
// property as it changes; without a window manager it covers the screen
// itself by moving and resizing the window, and puts it back. Either way the
// picture is laid out for whatever size the window then really has. SDL's
// own full screen, which waits on the window manager and, without one,
// believes it covers the screen when it does not, is used only on other
// video drivers.
class WindowFullScreen {
public:
    explicit WindowFullScreen(SDL_Window* window);
    ~WindowFullScreen();
    WindowFullScreen(const WindowFullScreen&) = delete;
    WindowFullScreen& operator=(const WindowFullScreen&) = delete;

    // Alt+Enter (the caller leaves out a held key's repeats).
    void press() { toggle_.press(); }
    // Full screen from the start.
    void want(bool fullScreen) { toggle_.want(fullScreen); }
    // A raw event of the window system, for the window's state.
    void handle(const SDL_SysWMmsg& message);
    // Makes the next request when one is due; cheap when none is.
    void update();

    bool fullScreen() const { return toggle_.shown(); }

private:
    void request(bool fullScreen);
    void requestFromWindowManager(bool fullScreen);
    void coverTheScreen(bool fullScreen);
    bool windowManagerRuns() const;
    bool stateSaysFullScreen() const;
    void showCursorFor(bool fullScreen);

    SDL_Window* window_;
    FullScreenToggle toggle_;
    bool cursorHidden_ = false;
    struct X11Window;                 // the window on an X server, when it is there
    std::unique_ptr<X11Window> x11_;  // null on other video drivers
};

}  // namespace orvanth
