#pragma once

#include <cstdint>
#include <memory>

#include "hosts/common/ScreenText.h"
#include "hosts/web/BrowserKeyPress.h"
#include "hosts/web/PageBridge.h"
#include "pc/ScreenRenderer.h"

namespace orvanth {

// The program in a browser page. The page's animation frames drive it: each
// runs the refreshes due since the last and shows the newest picture. Key
// presses go into the emulated keyboard buffer as they come, and are polled
// in the next animation frame that draws (AnimationFramePacer).
// After the farewell the page offers to start again, with a new PC and a new
// program, as a new run from DOS would.
class BrowserHost {
public:
    explicit BrowserHost(PageBridge& page);
    ~BrowserHost();
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    // One animation frame, run after the page has handed over the keys
    // waiting: `showMilliseconds` is the time on the page's clock at which
    // the picture drawn now reaches the monitor.
    void onAnimationFrame(double showMilliseconds);
    // A key pressed while the canvas has focus. True when it went to the
    // program, so that the browser must not act on it as well.
    bool onKeyDown(const BrowserKeyPress& press);
    // Starts the program again from its start-up screen.
    void restart();

private:
    struct Session;  // one run of the program on its own PC

    void present();
    void publishScreenText();

    PageBridge& page_;
    std::unique_ptr<Session> session_;
    ScreenRenderer renderer_;
    std::unique_ptr<std::uint32_t[]> canvasPixels_;  // RGBA bytes, as the canvas takes them
    ScreenText screenText_;
    bool endShown_ = false;
};

}  // namespace orvanth
