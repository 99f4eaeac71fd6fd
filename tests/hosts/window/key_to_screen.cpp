// orvanth_key_to_screen WINDOW_ID PRESSES: how long a key takes from the
// keyboard to the window's pixels, measured from outside the program.
//
// The flight must be running with the craft standing still. Each round:
// wait until the picture stands still, wait a random fraction of a refresh
// more (so that the presses fall all over the refresh interval), then press
// the right arrow through XTest and watch the window with XDamage until a
// pixel below the readout differs from the still picture; then C stops the
// turn again. Prints one line a press: the time in milliseconds from the
// injected key to the first changed pixel.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double REFRESH_MS = 1000.0 / 70.086;
// The picture counts as still after this long without a change below the
// readout.
constexpr auto STILL_FOR = std::chrono::milliseconds(150);
constexpr auto GIVE_UP_AFTER = std::chrono::seconds(3);
// The readout's rows at the top of the picture are left out: it changes by
// itself every 20 frames.
constexpr int READOUT_PERCENT = 6;

struct Watch {
    Display* display = nullptr;
    Window window = 0;
    int damageEvent = 0;
    int width = 0;
    int height = 0;
    int top = 0;  // the first row watched
    std::vector<std::uint32_t> still;

    std::uint32_t pixelOf(XImage* image, int x, int y) const {
        return static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
    }

    void takeStill() {
        XImage* image = XGetImage(display, window, 0, top, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height - top), AllPlanes, ZPixmap);
        still.assign(static_cast<std::size_t>(width) * (height - top), 0);
        for (int y = 0; y < height - top; ++y) {
            for (int x = 0; x < width; ++x) {
                still[static_cast<std::size_t>(y) * width + x] = pixelOf(image, x, y);
            }
        }
        XDestroyImage(image);
    }

    // Whether the damaged rectangle, where it is watched, differs from the
    // still picture.
    bool differs(const XRectangle& area) const {
        const int x0 = std::max(0, static_cast<int>(area.x));
        const int y0 = std::max(top, static_cast<int>(area.y));
        const int x1 = std::min(width, area.x + static_cast<int>(area.width));
        const int y1 = std::min(height, area.y + static_cast<int>(area.height));
        if (x1 <= x0 || y1 <= y0) {
            return false;
        }
        XImage* image = XGetImage(display, window, x0, y0, static_cast<unsigned>(x1 - x0),
                                  static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        bool changed = false;
        for (int y = y0; y < y1 && !changed; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (pixelOf(image, x - x0, y - y0) !=
                    still[static_cast<std::size_t>(y - top) * width + x]) {
                    changed = true;
                    break;
                }
            }
        }
        XDestroyImage(image);
        return changed;
    }

    // The next damaged rectangle below the readout, or false when none comes
    // before `deadline`.
    bool nextDamage(Clock::time_point deadline, XRectangle& area) {
        for (;;) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == damageEvent + XDamageNotify) {
                    area = reinterpret_cast<XDamageNotifyEvent&>(event).area;
                    if (area.y + static_cast<int>(area.height) > top) {
                        return true;
                    }
                }
            }
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero()) {
                return false;
            }
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
            poll(&fd, 1, static_cast<int>(ms) + 1);
        }
    }

    void waitUntilStill() {
        XRectangle area;
        while (nextDamage(Clock::now() + STILL_FOR, area)) {
        }
    }

    void press(KeySym key) {
        const KeyCode code = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, code, True, 0);
        XTestFakeKeyEvent(display, code, False, 0);
        XFlush(display);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: orvanth_key_to_screen WINDOW_ID PRESSES\n", stderr);
        return 2;
    }
    Watch watch;
    watch.display = XOpenDisplay(nullptr);
    if (watch.display == nullptr) {
        std::fputs("orvanth_key_to_screen: cannot open the display\n", stderr);
        return 1;
    }
    int damageError = 0;
    int testEvent = 0;
    int testError = 0;
    int major = 0;
    int minor = 0;
    if (!XDamageQueryExtension(watch.display, &watch.damageEvent, &damageError) ||
        !XTestQueryExtension(watch.display, &testEvent, &testError, &major, &minor)) {
        std::fputs("orvanth_key_to_screen: the X server lacks XDamage or XTest\n", stderr);
        return 1;
    }
    watch.window = std::strtoul(argv[1], nullptr, 0);
    const int presses = std::atoi(argv[2]);
    XWindowAttributes attributes;
    XGetWindowAttributes(watch.display, watch.window, &attributes);
    watch.width = attributes.width;
    watch.height = attributes.height;
    watch.top = watch.height * READOUT_PERCENT / 100;
    XDamageCreate(watch.display, watch.window, XDamageReportRawRectangles);

    std::mt19937 random(70086);
    std::uniform_real_distribution<double> phase(0.0, REFRESH_MS);
    int missed = 0;
    for (int i = 0; i < presses; ++i) {
        watch.waitUntilStill();
        watch.takeStill();
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(phase(random)));
        // Damage from before the press is not the press's.
        XSync(watch.display, False);
        while (XPending(watch.display) > 0) {
            XEvent stale;
            XNextEvent(watch.display, &stale);
        }
        const Clock::time_point pressed = Clock::now();
        watch.press(XK_Right);
        const Clock::time_point deadline = pressed + GIVE_UP_AFTER;
        XRectangle area;
        bool seen = false;
        while (!seen && watch.nextDamage(deadline, area)) {
            seen = watch.differs(area);
        }
        if (seen) {
            const std::chrono::duration<double, std::milli> took = Clock::now() - pressed;
            std::printf("%.3f\n", took.count());
            std::fflush(stdout);
        } else {
            ++missed;
        }
        watch.press(XK_c);
    }
    XCloseDisplay(watch.display);
    if (missed > 0) {
        std::fprintf(stderr, "orvanth_key_to_screen: %d presses showed nothing in %lld s\n", missed,
                     static_cast<long long>(GIVE_UP_AFTER.count()));
        return 1;
    }
    return 0;
}
