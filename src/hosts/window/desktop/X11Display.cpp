#include "hosts/window/desktop/X11Display.h"

#ifdef ORVANTH_X11

#include <X11/Xlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "text/ShownText.h"

namespace orvanth {

namespace {

// Error codes already reported; the core protocol's are below 128, the
// extensions' share the last slot.
constexpr int KINDS = 129;
bool reported[KINDS] = {};

// The names of the server's extensions by their major request codes (128
// to 255), learnt when the window opens: the error handler may send the
// server nothing, so it cannot ask then.
constexpr int FIRST_EXTENSION_REQUEST = 128;
std::array<std::array<char, 48>, 128> extensionNames{};

void learnExtensionNames(Display* display) {
    int count = 0;
    char** names = XListExtensions(display, &count);
    for (int i = 0; names != nullptr && i < count; ++i) {
        int request = 0;
        int firstEvent = 0;
        int firstError = 0;
        if (XQueryExtension(display, names[i], &request, &firstEvent, &firstError) &&
            request >= FIRST_EXTENSION_REQUEST) {
            std::array<char, 48>& name =
                extensionNames[static_cast<std::size_t>(request - FIRST_EXTENSION_REQUEST)];
            std::snprintf(name.data(), name.size(), "%s", names[i]);
        }
    }
    if (names != nullptr) {
        XFreeExtensionList(names);
    }
}

// The window SDL shows, once it is known: what is asked of it after another
// client destroyed it fails, and the end of the run follows at once.
Window shownWindow = 0;
XID drawnInShownWindow = 0;
// Errors counted while an ErrorTrap lives; -1 when none does.
int trappedErrors = -1;

int logErrorOnce(Display* display, XErrorEvent* error) {
    if (trappedErrors >= 0) {
        ++trappedErrors;
        return 0;
    }
    if (shownWindow != 0 && error->resourceid == shownWindow &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        return 0;
    }
    if (drawnInShownWindow != 0 && error->resourceid == drawnInShownWindow) {
        return 0;
    }
    const int kind = error->error_code < KINDS - 1 ? error->error_code : KINDS - 1;
    if (reported[kind]) {
        return 0;
    }
    reported[kind] = true;
    char what[128] = "";
    XGetErrorText(display, error->error_code, what, sizeof what);
    char number[16];
    std::snprintf(number, sizeof number, "%d", error->request_code);
    char request[80] = "";
    const char* extension = error->request_code >= FIRST_EXTENSION_REQUEST
                                ? extensionNames[static_cast<std::size_t>(error->request_code -
                                                                          FIRST_EXTENSION_REQUEST)]
                                      .data()
                                : "";
    if (*extension != 0) {
        // An extension's request: its name and the request's number within it.
        std::snprintf(request, sizeof request, "%s request %d", extension, error->minor_code);
    } else {
        XGetErrorDatabaseText(display, "XRequest", number, number, request, sizeof request);
    }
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

unsigned long X11Display::windowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    // Raw events, among them the window's end, come to the window's events.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    learnExtensionNames(info.info.x11.display);
    shownWindow = info.info.x11.window;
    return shownWindow;
}

void X11Display::drawsInShownWindow(unsigned long resource) { drawnInShownWindow = resource; }

X11Display::ErrorTrap::ErrorTrap() { trappedErrors = 0; }

X11Display::ErrorTrap::~ErrorTrap() { trappedErrors = -1; }

bool X11Display::ErrorTrap::caught() const { return trappedErrors > 0; }

X11Display::ScreenPixels X11Display::screenPixelsOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    XWindowAttributes attributes;
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0 ||
        attributes.screen == nullptr) {
        return {};
    }
    const ::Visual* visual = DefaultVisualOfScreen(attributes.screen);
    const int depth = DefaultDepthOfScreen(attributes.screen);
    struct Kind {
        int visualClass;
        bool palette;
        const char* name;
    };
    constexpr Kind KINDS_OF_VISUAL[] = {
        {StaticGray, true, "StaticGray"},   {GrayScale, true, "GrayScale"},
        {StaticColor, true, "StaticColor"}, {PseudoColor, true, "PseudoColor"},
        {TrueColor, false, "TrueColor"},    {DirectColor, false, "DirectColor"},
    };
    for (const Kind& kind : KINDS_OF_VISUAL) {
        if (kind.visualClass == visual->c_class) {
            return {depth, kind.palette, kind.name};
        }
    }
    return {depth, false, ""};
}

unsigned long X11Display::destroyedWindow(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != DestroyNotify) {
        return 0;
    }
    return message.msg.x11.event.xdestroywindow.window;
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

unsigned long X11Display::windowOf(SDL_Window*) { return 0; }

void X11Display::drawsInShownWindow(unsigned long) {}

X11Display::ErrorTrap::ErrorTrap() = default;

X11Display::ErrorTrap::~ErrorTrap() = default;

bool X11Display::ErrorTrap::caught() const { return false; }

X11Display::ScreenPixels X11Display::screenPixelsOf(SDL_Window*) { return {}; }

unsigned long X11Display::destroyedWindow(const SDL_SysWMmsg&) { return 0; }

std::string X11Display::whyNoConnection(const std::string&) { return {}; }

}  // namespace orvanth

#endif
