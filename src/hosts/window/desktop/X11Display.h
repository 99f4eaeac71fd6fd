#pragma once

#include <string>

namespace orvanth {

// The window's X server, where SDL draws through X11. Without X11 at build
// time these do nothing.
namespace X11Display {

// Replaces Xlib's error handlers, which end the process on any error:
//   - an error reply (a request about a window that is going away, as when a
//     window manager remaps a full-screen window, or any other) is logged on
//     standard error, once for each kind of error, and the run carries on;
//   - a lost connection (the server ended or the link broke) is fatal: one
//     line on standard error, then exit status 1 at once.
// Call once SDL's X11 video is up; the handlers are the process's.
void installErrorHandlers();

// Why no connection could be made to the X display `name` (DISPLAY), in a
// few words naming it: that it is no display's name, that no server answers
// there, or that one answered but refused. Empty when a connection can be
// made after all.
std::string whyNoConnection(const std::string& name);

}  // namespace X11Display

}  // namespace orvanth
