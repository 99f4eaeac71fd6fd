// orvanth in a browser page: the module's entry point and the functions the
// page's script calls. The page and the host live as long as the page does.
#include <emscripten/emscripten.h>

#include <string>

#include "hosts/web/BrowserHost.h"
#include "hosts/web/JsPage.h"
#include "picture/PictureFit.h"
#include "picture/PictureLook.h"

namespace {

struct PageRun {
    orvanth::JsPage page;
    orvanth::BrowserHost host{page};
    std::string sharedScript;  // a link's key script, written here by the page
    std::string whyNot;        // why it cannot be flown
};

PageRun* run = nullptr;

}  // namespace

extern "C" {

// A key pressed on the canvas: KeyboardEvent.code and .key as UTF-8, the
// shift keys and locks as BrowserKeyPress::ModifierBit bits. 1 when the program took
// it, so that the page keeps the browser from acting on it.
EMSCRIPTEN_KEEPALIVE int orvanth_web_key_down(orvanth::BrowserHost* host, const char* code,
                                              const char* key, int modifierBits) {
    return host->onKeyDown(orvanth::BrowserKeyPress::of(code, key, modifierBits)) ? 1 : 0;
}

// One of the page's own keys (on-screen keys) held down, and let go.
EMSCRIPTEN_KEEPALIVE void orvanth_web_hold_key(orvanth::BrowserHost* host, int source,
                                               const char* code, const char* key, int modifierBits,
                                               double pageMilliseconds) {
    host->holdKey(source, orvanth::BrowserKeyPress::of(code, key, modifierBits), pageMilliseconds);
}

EMSCRIPTEN_KEEPALIVE void orvanth_web_release_key(orvanth::BrowserHost* host, int source) {
    host->releaseKey(source);
}

// A gamepad's buttons (bit n for the standard gamepad's button n) and left
// stick (per cent of its travel), once an animation frame. 1 when a
// control was newly pressed.
EMSCRIPTEN_KEEPALIVE int orvanth_web_gamepad(orvanth::BrowserHost* host, int pad, unsigned buttons,
                                             int stickAcross, int stickDown,
                                             double pageMilliseconds) {
    return host->onGamepad(pad, buttons, stickAcross, stickDown, pageMilliseconds) ? 1 : 0;
}

// Where the picture goes in the page's space for it, width x height device
// pixels, with the scaling named ("sharp", "integer", "nearest"), as the
// window lays it out: x, y, width and height, kept until the next call.
EMSCRIPTEN_KEEPALIVE const int* orvanth_web_picture_area(const char* scaling, int width, int height,
                                                         int pictureWidth, int pictureHeight) {
    static int area[4] = {};
    const orvanth::PixelRect rect = orvanth::PictureFit::pictureArea(
        orvanth::pictureScalingNamed(scaling).value_or(orvanth::PictureScaling::Sharp),
        {width, height}, {pictureWidth, pictureHeight});
    area[0] = rect.x;
    area[1] = rect.y;
    area[2] = rect.width;
    area[3] = rect.height;
    return area;
}

// The look named ("sharp", "crt"; else sharp) for a picture of width x
// height device pixels: 1 when the module paints the view in the crt look.
EMSCRIPTEN_KEEPALIVE int orvanth_web_look(orvanth::BrowserHost* host, const char* look, int width,
                                          int height) {
    return host->setLook(orvanth::pictureLookNamed(look).value_or(orvanth::PictureLook::Sharp),
                         {width, height})
               ? 1
               : 0;
}

EMSCRIPTEN_KEEPALIVE void orvanth_web_restart(orvanth::BrowserHost* host) { host->restart(); }

// The flight since the start-up screen as a key script: its bytes, and
// their number, -1 when it outgrew what a link holds.
EMSCRIPTEN_KEEPALIVE const char* orvanth_web_flight_script(orvanth::BrowserHost* host) {
    return host->flightScript().value_or("").data();
}

EMSCRIPTEN_KEEPALIVE int orvanth_web_flight_script_bytes(orvanth::BrowserHost* host) {
    const std::optional<std::string_view> script = host->flightScript();
    return script ? static_cast<int>(script->size()) : -1;
}

// Room for a shared flight's key script of `bytes` bytes and its ending
// NUL, which the page fills before it calls orvanth_web_play_flight.
EMSCRIPTEN_KEEPALIVE char* orvanth_web_shared_script(int bytes) {
    run->sharedScript.assign(static_cast<std::size_t>(bytes) + 1, '\0');
    return run->sharedScript.data();
}

// Plays the shared flight from the start-up screen: null, or the one line
// that says why it cannot be flown.
EMSCRIPTEN_KEEPALIVE const char* orvanth_web_play_flight(orvanth::BrowserHost* host, int bytes) {
    const std::optional<std::string> whyNot = host->playFlight(
        std::string_view(run->sharedScript).substr(0, static_cast<std::size_t>(bytes)));
    run->whyNot = whyNot.value_or("");
    return whyNot ? run->whyNot.c_str() : nullptr;
}

EMSCRIPTEN_KEEPALIVE void orvanth_web_stop_flight(orvanth::BrowserHost* host) {
    host->stopFlight();
}

EMSCRIPTEN_KEEPALIVE int orvanth_web_frames_drawn(orvanth::BrowserHost* host) {
    return host->framesDrawn();
}

// The page's animation frame at its time, once it has handed over the
// waiting input, and the time at which the picture drawn now will be on the
// monitor. Returns the milliseconds from then until the picture changes by
// itself, where that is known, else -1.
EMSCRIPTEN_KEEPALIVE double orvanth_web_animation_frame(orvanth::BrowserHost* host,
                                                        double pageMilliseconds,
                                                        double showMilliseconds) {
    return host->onAnimationFrame(pageMilliseconds, showMilliseconds);
}

}  // extern "C"

int main() {
    // Never freed: the run lasts until the page is closed.
    run = new PageRun();
    run->page.connect(run->host);  // the page's animation frames drive it from now on
    return 0;
}
