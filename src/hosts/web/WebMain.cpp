// orvanth in a browser page: the module's entry point and the functions the
// page's script calls. The page and the host live as long as the page does.
#include <emscripten/emscripten.h>

#include "hosts/web/BrowserHost.h"
#include "hosts/web/JsPage.h"

namespace {

struct PageRun {
    orvanth::JsPage page;
    orvanth::BrowserHost host{page};
};

}  // namespace

extern "C" {

// A key pressed on the canvas: KeyboardEvent.code and .key as UTF-8, the
// shift keys and locks as JsPage::ModifierBit bits. 1 when the program took
// it, so that the page keeps the browser from acting on it.
EMSCRIPTEN_KEEPALIVE int orvanth_web_key_down(orvanth::BrowserHost* host, const char* code,
                                              const char* key, int modifierBits) {
    const orvanth::BrowserKeyPress press{
        .code = code,
        .key = key,
        .modifiers = orvanth::JsPage::modifiersOf(modifierBits),
        .altGraph = (modifierBits & orvanth::JsPage::ALT_GRAPH) != 0,
    };
    return host->onKeyDown(press) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void orvanth_web_restart(orvanth::BrowserHost* host) { host->restart(); }

// The page's animation frame, once it has taken the waiting input: the page
// time at which the picture drawn now will be on the monitor.
EMSCRIPTEN_KEEPALIVE void orvanth_web_animation_frame(orvanth::BrowserHost* host,
                                                      double showMilliseconds) {
    host->onAnimationFrame(showMilliseconds);
}

}  // extern "C"

int main() {
    // Never freed: the run lasts until the page is closed.
    auto* run = new PageRun();
    run->page.connect(run->host);  // the page's animation frames drive it from now on
    return 0;
}
