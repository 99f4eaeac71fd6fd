#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

namespace orvanth {

// The window's X server, where SDL draws through X11. Without X11 at build
// time these do nothing.
namespace X11Display {

// Replaces Xlib's error handlers, which end the process on any error:
//   - an error reply (a request about a window that is going away, as when a
//     window manager remaps a full-screen window, or any other) is logged on
//     standard error, once for each kind of error, naming the request (an
//     extension's by the extension's name), and the run carries on; the
//     errors of drawing in the shown window after another client destroyed
//     it are not, since the run ends on that at once;
//   - a lost connection (the server ended or the link broke) is fatal: one
//     line on standard error, then exit status 1 at once.
// The handlers are the process's. Call before SDL's X11 video starts, so
// that SDL puts them back, not Xlib's, when it ends, and again once it is
// up, since SDL puts its own in place meanwhile.
void installErrorHandlers();

// SDL's window as a window of the X server, or 0 where SDL does not draw
// through X11. The window shown: the error handlers learn of it, and of the
// server's extensions.
unsigned long windowOf(SDL_Window* window);

// A resource drawn into the shown window (a picture of it): errors about
// it after the window is gone are left unsaid too.
void drawsInShownWindow(unsigned long resource);

// While one lives, the X server's errors are counted instead of reported:
// around a request that may fail where the program has another way (shared
// memory, which a server on another machine cannot attach). One at a time,
// on the thread that talks to the server.
class ErrorTrap {
public:
    ErrorTrap();
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    // Whether an error came since it began; the caller makes sure the
    // server has answered the requests in question first (XSync).
    bool caught() const;
};

// How the pixels of the X screen the window is on are held, by default (as
// the server was started or set up): how many bits each has, and whether
// they are indices into a colour palette (PseudoColor and its kin) rather
// than colours. No bits where SDL does not draw through X11.
struct ScreenPixels {
    int depth = 0;
    bool palette = false;
    const char* kind = "";  // the X visual's class: "PseudoColor", "TrueColor"...
};
ScreenPixels screenPixelsOf(SDL_Window* window);

// The X window that a raw event of the window system says was destroyed
// (by another client: a window manager or a task bar may do it), or 0 for
// any other event.
unsigned long destroyedWindow(const SDL_SysWMmsg& message);

// Why no connection could be made to the X display `name` (DISPLAY), in a
// few words naming it: that it is no display's name, that no server answers
// there, or that one answered but refused. Empty when a connection can be
// made after all.
std::string whyNoConnection(const std::string& name);

}  // namespace X11Display

}  // namespace orvanth
