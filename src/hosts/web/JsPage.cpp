#include "hosts/web/JsPage.h"

#include <emscripten/emscripten.h>

#include "hosts/common/BeepTone.h"
#include "hosts/web/BrowserFlight.h"

// The JavaScript side. `Module` is this instance of the module: its canvas
// and page were given by the page's script when it made the instance.
// clang-format off

// The picture goes to the canvas straight from the module's memory: the
// ImageData is a view of the host's pixel buffer, made again only when the
// buffer, the picture's size or the module's memory changes. Only the
// changed rectangle is put on the canvas, and the page copies only it into
// the view. The crt look goes the same way onto the view itself (`onView`),
// which the page then leaves alone.
EM_JS(void, orvanth_js_show_picture, (int onView, const void* rgba, int width, int height, int x,
                                      int y, int changedWidth, int changedHeight), {
    var canvas = Module[onView ? "view" : "canvas"];
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        x = 0;
        y = 0;
        changedWidth = width;
        changedHeight = height;
    }
    var shown = Module["orvanthPicture" + onView];
    if (!shown || shown.address !== rgba || shown.image.width !== width ||
        shown.image.height !== height || shown.image.data.buffer !== HEAPU8.buffer) {
        var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        shown = {address: rgba, image: new ImageData(bytes, width, height),
                 context: canvas.getContext("2d", {alpha: false})};
        Module["orvanthPicture" + onView] = shown;
    }
    shown.context.putImageData(shown.image, 0, 0, x, y, changedWidth, changedHeight);
    if (!onView) {
        Module["page"].pictureShown(x, y, changedWidth, changedHeight);
    }
});

EM_JS(void, orvanth_js_show_note, (const char* utf8), {
    Module["page"].note(UTF8ToString(utf8));
});

EM_JS(void, orvanth_js_show_screen_text, (const char* utf8), {
    Module["page"].screenText(UTF8ToString(utf8));
});

EM_JS(void, orvanth_js_beep, (double hertz, int milliseconds), {
    Module["page"].beep(hertz, milliseconds);
});

EM_JS(void, orvanth_js_offer_restart, (int offered), {
    Module["page"].offerRestart(offered !== 0);
});

EM_JS(void, orvanth_js_flight_played, (), {
    Module["page"].flightPlayed();
});

// A key event's code and key names go to the host as UTF-8 on the stack, its
// shift keys and locks as BrowserKeyPress::ModifierBit bits. The page's own keys
// (holdKey) come as objects of the same shape.
EM_JS(void, orvanth_js_connect, (void* host, int flightScriptLimit), {
    function withPress(event, call) {
        var bits = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
                   (event.getModifierState("CapsLock") ? 8 : 0) |
                   (event.getModifierState("NumLock") ? 16 : 0) |
                   (event.getModifierState("AltGraph") ? 32 : 0);
        var stack = stackSave();
        var code = stackAlloc(32);
        stringToUTF8(event.code, code, 32);
        var key = stackAlloc(32);
        stringToUTF8(event.key, key, 32);
        var result = call(code, key, bits);
        stackRestore(stack);
        return result;
    }
    Module["sendKey"] = function(event) {
        return withPress(event, function(code, key, bits) {
            return _orvanth_web_key_down(host, code, key, bits);
        }) !== 0;
    };
    Module["holdKey"] = function(source, event, pageMilliseconds) {
        withPress(event, function(code, key, bits) {
            _orvanth_web_hold_key(host, source, code, key, bits, pageMilliseconds);
        });
    };
    Module["releaseKey"] = function(source) {
        _orvanth_web_release_key(host, source);
    };
    // True when a control was newly pressed.
    Module["gamepad"] = function(pad, buttons, stickAcross, stickDown, pageMilliseconds) {
        return _orvanth_web_gamepad(host, pad, buttons, stickAcross, stickDown,
                                    pageMilliseconds) !== 0;
    };
    Module["pictureArea"] = function(scaling, width, height, pictureWidth, pictureHeight) {
        var stack = stackSave();
        var name = stackAlloc(16);
        stringToUTF8(scaling, name, 16);
        var area = _orvanth_web_picture_area(name, width, height, pictureWidth, pictureHeight) >> 2;
        stackRestore(stack);
        return {x: HEAP32[area], y: HEAP32[area + 1], width: HEAP32[area + 2],
                height: HEAP32[area + 3]};
    };
    // True when the module paints the view in the look named ("sharp",
    // "crt") for a picture of width x height device pixels.
    Module["look"] = function(look, width, height) {
        var stack = stackSave();
        var name = stackAlloc(16);
        stringToUTF8(look, name, 16);
        var crt = _orvanth_web_look(host, name, width, height);
        stackRestore(stack);
        return crt !== 0;
    };
    Module["restart"] = function() {
        _orvanth_web_restart(host);
    };
    // The milliseconds until the picture changes by itself, or -1.
    Module["animationFrame"] = function(pageMilliseconds, showMilliseconds) {
        return _orvanth_web_animation_frame(host, pageMilliseconds, showMilliseconds);
    };
    // The flight as a key script, null when it outgrew what a link holds.
    Module["flightScript"] = function() {
        var bytes = _orvanth_web_flight_script_bytes(host);
        return bytes < 0 ? null : UTF8ToString(_orvanth_web_flight_script(host), bytes);
    };
    Module["flightScriptLimit"] = flightScriptLimit;
    // Plays a shared flight's key script: null, or why it cannot be flown.
    Module["playFlight"] = function(script) {
        var bytes = lengthBytesUTF8(script);
        stringToUTF8(script, _orvanth_web_shared_script(bytes), bytes + 1);
        var whyNot = _orvanth_web_play_flight(host, bytes);
        return whyNot ? UTF8ToString(whyNot) : null;
    };
    Module["stopFlight"] = function() {
        _orvanth_web_stop_flight(host);
    };
    Module["framesDrawn"] = function() {
        return _orvanth_web_frames_drawn(host);
    };
});
// clang-format on

namespace orvanth {

void JsPage::connect(BrowserHost& host) {
    orvanth_js_connect(&host, static_cast<int>(BrowserFlight::MAX_SCRIPT_BYTES));
}

void JsPage::showPicture(const std::uint32_t* rgba, int width, int height,
                         const PictureRect& changed) {
    orvanth_js_show_picture(0, rgba, width, height, changed.x, changed.y, changed.width,
                            changed.height);
}

void JsPage::showLook(const std::uint32_t* rgba, PixelSize size, const PixelRect& changed) {
    orvanth_js_show_picture(1, rgba, size.width, size.height, changed.x, changed.y, changed.width,
                            changed.height);
}

void JsPage::showNote(const char* utf8) { orvanth_js_show_note(utf8); }

void JsPage::showScreenText(const char* utf8) { orvanth_js_show_screen_text(utf8); }

void JsPage::beep() { orvanth_js_beep(BeepTone::HERTZ, BeepTone::MILLISECONDS); }

void JsPage::offerRestart(bool offered) { orvanth_js_offer_restart(offered ? 1 : 0); }

void JsPage::flightPlayed() { orvanth_js_flight_played(); }

}  // namespace orvanth
