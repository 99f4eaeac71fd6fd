/*
 * Switches a window in and out of full screen and hides the cursor to match. update() takes the
 * due request from the toggle and sends it one of three ways: SDL's own full screen where there is
 * no X11 window, a message to the window manager, or a direct move and resize. The first and last
 * report to the toggle at once, while the window manager's answer comes later through handle().
 * The flag for a window covered by hand picks the way back and mutes handle() meanwhile.
 */
#include "hosts/window/desktop/WindowFullScreen.h"

#ifdef ORVANTH_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace orvanth {

namespace {

#ifdef ORVANTH_X11
constexpr long STATE_REMOVE = 0;
constexpr long STATE_ADD = 1;
constexpr long SOURCE_APPLICATION = 1;

// A property of 32-bit items, read without waiting on anyone but the X
// server; calls `each` on every item.
template <typename Each>
void readProperty(Display* display, Window window, Atom property, Atom type, Each&& each) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most the first 64 items are read. A missing property
    // still gives Success, with no items, and `each` is then not called.
    if (XGetWindowProperty(display, window, property, 0, 64, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (actualType == type && format == 32) {
            // Xlib hands over format 32 items as C longs, eight bytes each on 64-bit Linux, so
            // reading them as 32-bit integers would split them.
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i) {
                each(items[i]);
            }
        }
        XFree(data);
    }
}
#endif

}  // namespace

#ifdef ORVANTH_X11
struct WindowFullScreen::X11Window {
    Display* display = nullptr;
    Window window = 0;
    Window root = 0;
    Atom wmState = 0;
    Atom wmStateFullScreen = 0;
    Atom supportingWmCheck = 0;
    bool coveredByUs = false;  // without a window manager: moved and resized here
    // Place in root coordinates and size before covering; a size of zero means none was saved, and
    // the way back then moves nothing.
    int windowedX = 0;
    int windowedY = 0;
    unsigned windowedWidth = 0;
    unsigned windowedHeight = 0;
};
#else
struct WindowFullScreen::X11Window {};
#endif

WindowFullScreen::WindowFullScreen(SDL_Window* window) : window_(window) {
#ifdef ORVANTH_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        x11_ = std::make_unique<X11Window>();
        X11Window& x = *x11_;
        x.display = info.info.x11.display;
        x.window = info.info.x11.window;
        x.root = DefaultRootWindow(x.display);
        x.wmState = XInternAtom(x.display, "_NET_WM_STATE", False);
        x.wmStateFullScreen = XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", False);
        x.supportingWmCheck = XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", False);
        // The state property's changes come as raw events.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
#endif
}

// Defaulted here and not in the header, because unique_ptr needs the complete X11Window to delete
// it.
WindowFullScreen::~WindowFullScreen() = default;

void WindowFullScreen::update() {
    const std::optional<bool> next = toggle_.nextRequest(SDL_GetTicks64());
    if (next) {
        request(*next);
    }
    showCursorFor(toggle_.shown());
}

void WindowFullScreen::request(bool fullScreen) {
    // Told before anything is sent, since two of the paths below call seen() before they return.
    toggle_.requested(fullScreen, SDL_GetTicks64());
    if (x11_ == nullptr) {
        SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        toggle_.seen(fullScreen);
        return;
    }
#ifdef ORVANTH_X11
    // Back to a window the way the window came to cover the screen; to full
    // screen through the window manager where one runs.
    if (fullScreen ? !windowManagerRuns() : x11_->coveredByUs) {
        coverTheScreen(fullScreen);
    } else {
        requestFromWindowManager(fullScreen);
    }
#endif
}

void WindowFullScreen::showCursorFor(bool fullScreen) {
    if (fullScreen != cursorHidden_) {
        SDL_ShowCursor(fullScreen ? SDL_DISABLE : SDL_ENABLE);
        cursorHidden_ = fullScreen;
    }
}

#ifdef ORVANTH_X11

void WindowFullScreen::handle(const SDL_SysWMmsg& message) {
    if (x11_ == nullptr || message.subsystem != SDL_SYSWM_X11) {
        return;
    }
    const X11Window& x = *x11_;
    const XEvent& event = message.msg.x11.event;
    // Covering by hand sets no state property, so reading it then would report a windowed state
    // while the window fills the screen.
    if (event.type == PropertyNotify && event.xproperty.window == x.window &&
        event.xproperty.atom == x.wmState && !x.coveredByUs) {
        toggle_.seen(stateSaysFullScreen());
    } else if (event.type == MapNotify && event.xmap.window == x.window && !x.coveredByUs) {
        toggle_.mapped();
    }
}

bool WindowFullScreen::windowManagerRuns() const {
    const X11Window& x = *x11_;
    Window check = 0;
    readProperty(x.display, x.root, x.supportingWmCheck, XA_WINDOW,
                 [&](unsigned long item) { check = static_cast<Window>(item); });
    if (check == 0) {
        return false;
    }
    // A window manager that has gone leaves its check window's id behind;
    // a live one's check window names itself.
    Window self = 0;
    // A stale id may name no window at all: the read fails, self stays 0 and the answer is false.
    // The BadWindow error goes to the process's Xlib error handler, which must not be Xlib's
    // default, since that ends the process.
    readProperty(x.display, check, x.supportingWmCheck, XA_WINDOW,
                 [&](unsigned long item) { self = static_cast<Window>(item); });
    return self == check;
}

bool WindowFullScreen::stateSaysFullScreen() const {
    const X11Window& x = *x11_;
    bool full = false;
    readProperty(x.display, x.window, x.wmState, XA_ATOM,
                 [&](unsigned long item) { full = full || item == x.wmStateFullScreen; });
    return full;
}

void WindowFullScreen::requestFromWindowManager(bool fullScreen) {
    X11Window& x = *x11_;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x.window;
    event.xclient.message_type = x.wmState;
    event.xclient.format = 32;
    event.xclient.data.l[0] = fullScreen ? STATE_ADD : STATE_REMOVE;
    event.xclient.data.l[1] = static_cast<long>(x.wmStateFullScreen);
    event.xclient.data.l[2] = 0;
    event.xclient.data.l[3] = SOURCE_APPLICATION;
    // The window manager selects redirection on the root window, so these masks bring the message
    // to it. No reply is awaited; the flush sends it now and handle() hears the outcome.
    XSendEvent(x.display, x.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(x.display);
}

// No window manager to ask: the window itself is moved over the screen it
// is on and sized to it, and put back where it was.
void WindowFullScreen::coverTheScreen(bool fullScreen) {
    X11Window& x = *x11_;
    if (fullScreen) {
        Window ignoredRoot = 0;
        Window ignoredChild = 0;
        int left = 0;
        int top = 0;
        unsigned width = 0;
        unsigned height = 0;
        unsigned border = 0;
        unsigned depth = 0;
        if (XGetGeometry(x.display, x.window, &ignoredRoot, &left, &top, &width, &height, &border,
                         &depth) != 0) {
            // XGetGeometry's position is relative to the parent window, so left and top go unused
            // and the window's own corner is translated to root coordinates instead.
            XTranslateCoordinates(x.display, x.window, x.root, 0, 0, &x.windowedX, &x.windowedY,
                                  &ignoredChild);
            x.windowedWidth = width;
            x.windowedHeight = height;
        }
        SDL_Rect screen{0, 0, 0, 0};
        const int index = SDL_GetWindowDisplayIndex(window_);
        // A negative index means SDL could not tell the display, and the first is taken; if the
        // bounds fail too, the default X screen's whole size serves.
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &screen) != 0) {
            screen = {0, 0, DisplayWidth(x.display, DefaultScreen(x.display)),
                      DisplayHeight(x.display, DefaultScreen(x.display))};
        }
        XMoveResizeWindow(x.display, x.window, screen.x, screen.y, static_cast<unsigned>(screen.w),
                          static_cast<unsigned>(screen.h));
        XRaiseWindow(x.display, x.window);
        x.coveredByUs = true;
    } else if (x.coveredByUs) {
        if (x.windowedWidth > 0 && x.windowedHeight > 0) {
            XMoveResizeWindow(x.display, x.window, x.windowedX, x.windowedY, x.windowedWidth,
                              x.windowedHeight);
        }
        x.coveredByUs = false;
    }
    XFlush(x.display);
    // Without a window manager the server does it at once.
    toggle_.seen(fullScreen);
}

#else

void WindowFullScreen::handle(const SDL_SysWMmsg&) {}

#endif

}  // namespace orvanth
