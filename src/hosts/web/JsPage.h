#pragma once

#include <cstdint>

#include "hosts/web/PageBridge.h"

namespace orvanth {

class BrowserHost;

// The page around the canvas, reached through small JavaScript functions of
// our own (JsPage.cpp). The page's script hands the module its canvas, its
// view and an object with screenText(text), pictureShown(x, y, width,
// height) (the rectangle that changed), note(text), beep(hertz, milliseconds),
// offerRestart(offered) and flightPlayed(); the module hands back
// sendKey(event), holdKey(source, event, time), releaseKey(source),
// gamepad(pad, buttons, stickAcross, stickDown, time), pictureArea(scaling,
// width, height, pictureWidth, pictureHeight) (PictureFit), look(look,
// width, height) (BrowserHost::setLook), restart(),
// animationFrame(time, showTime), which the page calls once a frame, and
// for shared flights (BrowserFlight) flightScript(), flightScriptLimit,
// playFlight(script), stopFlight() and framesDrawn().
class JsPage final : public PageBridge {
public:
    // Gives the page the module's functions above, all going to `host`.
    void connect(BrowserHost& host);

    void showPicture(const std::uint32_t* rgba, int width, int height,
                     const PictureRect& changed) override;
    void showLook(const std::uint32_t* rgba, PixelSize size, const PixelRect& changed) override;
    void showNote(const char* utf8) override;
    void showScreenText(const char* utf8) override;
    void beep() override;
    void offerRestart(bool offered) override;
    void flightPlayed() override;
};

}  // namespace orvanth
