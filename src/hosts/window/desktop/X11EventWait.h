#pragma once

#include <SDL.h>

#include <cstdint>

namespace orvanth {

// Waiting for the window's events on the X server's connection itself, to
// the nanosecond and in one system call. SDL's own wait takes whole
// milliseconds and looks at everything it watches (the connection, the
// device monitor, the game controllers) several times on each wake-up,
// which at 70 frames a second costs more than the frame. Only where the
// window is on X, and only while no game controller is open: a pad's
// controls come through SDL's own wait, which watches its device too.
class X11EventWait {
public:
    explicit X11EventWait(SDL_Window* window);

    // Whether wait() may be used now.
    bool usable() const;
    // Sleeps until the connection has something to read, at most
    // `nanoseconds`; returns at once when events are already queued. False
    // when the time ran out with nothing come.
    bool wait(std::uint64_t nanoseconds) const;
    // Whether any event waits, on the connection or already queued, found
    // without waiting and without sending what is buffered.
    bool waiting() const;

private:
    void* display_ = nullptr;  // Xlib's Display, null where the window is not on X
    int connection_ = -1;
};

}  // namespace orvanth
