#include "hosts/window/desktop/X11EventWait.h"

#ifdef ORVANTH_X11

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "hosts/common/RunClock.h"

namespace orvanth {

X11EventWait::X11EventWait(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
        connection_ = ConnectionNumber(info.info.x11.display);
    }
}

bool X11EventWait::usable() const { return display_ != nullptr && SDL_NumJoysticks() == 0; }

bool X11EventWait::wait(std::uint64_t nanoseconds) const {
    auto* display = static_cast<Display*>(display_);
    XFlush(display);
    // Events read already (with a reply, say) wait in Xlib's queue, not on
    // the connection, and SDL's own queue may hold some of its making.
    if (XEventsQueued(display, QueuedAlready) > 0 ||
        SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) {
        return true;
    }
    pollfd connection{connection_, POLLIN, 0};
    const timespec timeout = timespecOf(nanoseconds);
    // A signal (an interrupt, which SDL turns into a quit) ends it early too.
    return ppoll(&connection, 1, &timeout, nullptr) != 0;
}

bool X11EventWait::waiting() const {
    // Reads what the connection holds without waiting, and takes into
    // Xlib's queue the events read already while a reply was awaited.
    return XEventsQueued(static_cast<Display*>(display_), QueuedAfterReading) > 0 ||
           SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

}  // namespace orvanth

#else

namespace orvanth {

X11EventWait::X11EventWait(SDL_Window*) {}

bool X11EventWait::usable() const { return false; }

bool X11EventWait::wait(std::uint64_t) const { return true; }

bool X11EventWait::waiting() const { return true; }

}  // namespace orvanth

#endif
