#pragma once

#include <cstdint>

#include "pc/PcKey.h"
#include "hosts/web/PageBridge.h"

namespace orvanth {

class BrowserHost;

// The page around the canvas, reached through small JavaScript functions of
// our own (JsPage.cpp). The page's script hands the module its canvas and an
// object with screenText(text), pictureShown(), beep(count, hertz,
// milliseconds) and offerRestart(offered); the module hands back
// sendKey(event), holdKey(source, event, time), releaseKey(source),
// gamepad(pad, buttons, stickAcross, stickDown, time), restart() and
// animationFrame(time, showTime), which the page calls once a frame.
class JsPage final : public PageBridge {
public:
    // How sendKey packs a key event's shift keys and lock states for the host.
    enum ModifierBit : int {
        SHIFT = 1,
        CTRL = 2,
        ALT = 4,
        CAPS_LOCK = 8,
        NUM_LOCK = 16,
        ALT_GRAPH = 32,
    };
    static KeyModifiers modifiersOf(int bits) {
        return KeyModifiers{.shift = (bits & SHIFT) != 0,
                            .ctrl = (bits & CTRL) != 0,
                            .alt = (bits & ALT) != 0,
                            .capsLock = (bits & CAPS_LOCK) != 0,
                            .numLock = (bits & NUM_LOCK) != 0};
    }

    // Gives the page sendKey(), holdKey(), releaseKey(), gamepad(), restart()
    // and animationFrame(), all going to `host`.
    void connect(BrowserHost& host);

    void showPicture(const std::uint32_t* rgba, int width, int height) override;
    void showScreenText(const char* utf8) override;
    void beep(int count) override;
    void offerRestart(bool offered) override;
};

}  // namespace orvanth
