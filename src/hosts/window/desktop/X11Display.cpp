#include "hosts/window/desktop/X11Display.h"

#ifdef ORVANTH_X11

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "text/ShownText.h"

namespace orvanth {

namespace {

// Error codes already reported; the core protocol's are below 128, the
// extensions' share the last slot.
constexpr int KINDS = 129;
bool reported[KINDS] = {};

int logErrorOnce(Display* display, XErrorEvent* error) {
    const int kind = error->error_code < KINDS - 1 ? error->error_code : KINDS - 1;
    if (reported[kind]) {
        return 0;
    }
    reported[kind] = true;
    char what[128] = "";
    XGetErrorText(display, error->error_code, what, sizeof what);
    char number[16];
    std::snprintf(number, sizeof number, "%d", error->request_code);
    char request[64] = "";
    XGetErrorDatabaseText(display, "XRequest", number, number, request, sizeof request);
    std::fprintf(stderr,
                 "orvanth: the X server refused a request (%s, in %s); carrying on, and not "
                 "saying so again for this kind of error\n",
                 what, request);
    return 0;
}

int endOnLostConnection(Display* display) {
    const char* name = display != nullptr ? DisplayString(display) : "";
    std::fprintf(stderr, "orvanth: lost the connection to the X display \"%s\"; ending\n", name);
    std::fflush(stderr);
    // At once: what would run at exit talks to the server that is gone.
    _exit(1);
}

}  // namespace

void X11Display::installErrorHandlers() {
    XSetErrorHandler(logErrorOnce);
    XSetIOErrorHandler(endOnLostConnection);
}

std::string X11Display::whyNoConnection(const std::string& name) {
    // HOST:NUMBER[.SCREEN], the host left out for this machine.
    const std::size_t colon = name.rfind(':');
    if (colon == std::string::npos || colon + 1 == name.size() || name[colon + 1] < '0' ||
        name[colon + 1] > '9') {
        return "DISPLAY is " + quotedText(name) + ", which is not an X display's name (such as :0)";
    }
    Display* display = XOpenDisplay(name.c_str());
    if (display != nullptr) {
        XCloseDisplay(display);
        return {};
    }
    return "cannot connect to the X display " + quotedText(name) +
           " (no X server answers there, or it refused the connection)";
}

}  // namespace orvanth

#else

namespace orvanth {

void X11Display::installErrorHandlers() {}

std::string X11Display::whyNoConnection(const std::string&) { return {}; }

}  // namespace orvanth

#endif
