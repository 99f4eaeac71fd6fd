#pragma once

#include <cstdint>

#include "hosts/web/PageBridge.h"

namespace orvanth {

class BrowserHost;

// The page around the canvas, reached through small JavaScript functions of
// our own (JsPage.cpp). The page's script hands the module its canvas and an
// object with screenText(text), pictureShown(), beep(hertz, milliseconds)
// and offerRestart(offered); the module hands back
// sendKey(event), holdKey(source, event, time), releaseKey(source),
// gamepad(pad, buttons, stickAcross, stickDown, time), pictureArea(scaling,
// width, height, pictureWidth, pictureHeight) (PictureFit), restart() and
// animationFrame(time, showTime), which the page calls once a frame.
class JsPage final : public PageBridge {
public:
    // Gives the page sendKey(), holdKey(), releaseKey(), gamepad(),
    // pictureArea(), restart() and animationFrame(), all going to `host`.
    void connect(BrowserHost& host);

    void showPicture(const std::uint32_t* rgba, int width, int height) override;
    void showScreenText(const char* utf8) override;
    void beep() override;
    void offerRestart(bool offered) override;
};

}  // namespace orvanth
