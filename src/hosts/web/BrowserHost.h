#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Program.h"
#include "hosts/common/BeepGate.h"
#include "hosts/common/KeyRepeat.h"
#include "hosts/common/PadKeys.h"
#include "hosts/common/ScreenText.h"
#include "hosts/web/BrowserFlight.h"
#include "hosts/web/BrowserKeyPress.h"
#include "hosts/web/PageBridge.h"
#include "pc/ScreenRenderer.h"
#include "picture/CrtScaler.h"
#include "picture/LookFallback.h"
#include "picture/PictureLook.h"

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

    // One animation frame at `pageMilliseconds` of the page's clock, run
    // after the page has handed over the keys waiting: the repeats of held
    // keys due by then go in, then the refreshes due by `showMilliseconds`,
    // the time at which the picture drawn now reaches the monitor.
    // Returns how many milliseconds from then the picture next changes by
    // itself, where that is known: at a prompt, with no key waiting, the
    // cursor's next turn; else -1, for a picture the program may change at
    // any refresh.
    double onAnimationFrame(double pageMilliseconds, double showMilliseconds);
    // A key pressed while the canvas has focus. True when it went to the
    // program, so that the browser must not act on it as well.
    bool onKeyDown(const BrowserKeyPress& press);
    // A key of the page's own (an on-screen key, `source` telling it from
    // the others) went down: it goes in at once and repeats while held, as
    // the keyboard's typematic does, until releaseKey(source).
    void holdKey(int source, const BrowserKeyPress& press, double pageMilliseconds);
    void releaseKey(int source);
    // Gamepad `pad` holds `buttons` (bit n for the standard gamepad's button
    // n) and its left stick at `stickAcross`, `stickDown` per cent of its
    // travel. Each control newly pressed gives its key and repeats it while
    // held; at the farewell, the bottom face button or Start starts again.
    // True when a control was newly pressed, which takes a shared flight
    // over as a key does.
    bool onGamepad(int pad, std::uint32_t buttons, int stickAcross, int stickDown,
                   double pageMilliseconds);
    // The look of the view, whose picture takes `area` device pixels. True
    // when it is the crt look, which the host then paints on the view
    // itself (showLook), at once and at every new picture; false for the
    // sharp look, or for the crt look where its scanlines cannot be seen,
    // which the host then says once (showNote): the page scales the canvas
    // into the view as its scaling says.
    bool setLook(PictureLook look, PixelSize area);
    // Starts the program again from its start-up screen.
    void restart();

    // The flight since the start-up screen as a key script, for a link;
    // nothing when it outgrew what a link holds.
    std::optional<std::string_view> flightScript() const;
    // Plays a shared flight's key script from the start-up screen, at the
    // page's pace; nothing, or the one line that says why it cannot.
    std::optional<std::string> playFlight(std::string_view script);
    // A key or a touch of the user's ends the flight played early.
    void stopFlight();
    bool playingFlight() const { return flight_.playing(); }
    // The frames the program has drawn in this run: the picture shown is
    // the last of them.
    int framesDrawn() const;

private:
    struct Session;  // one run of the program on its own PC

    void stepped(int frame, StepResult result);
    void present();
    void paintLook(const PictureRect& changed);
    void publishScreenText();
    void store(KeyStroke stroke);

    PageBridge& page_;
    std::unique_ptr<Session> session_;
    ScreenRenderer renderer_;
    std::unique_ptr<std::uint32_t[]> canvasPixels_;  // RGBA bytes, as the canvas takes them
    // The crt look, while it is shown: its scaler and the view's pixels in
    // the canvas's byte order, made when the look or the view's size
    // changes, never for the sharp look.
    LookFallback lookFallback_;
    CrtScaler crt_;
    PixelSize lookArea_;
    std::vector<std::uint32_t> lookPixels_;
    ScreenText screenText_;
    KeyRepeat keyRepeat_;
    BeepGate beepGate_;
    PadInput pads_;
    BrowserFlight flight_;
    bool endShown_ = false;
};

}  // namespace orvanth
