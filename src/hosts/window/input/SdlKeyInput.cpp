/*
 * Passes SDL's key and text events to pairing_ and sends any stroke it gives back to the PC. One
 * event may yield no stroke, so flush must be called once the waiting events are handled.
 */
#include "hosts/window/input/SdlKeyInput.h"

#include <string_view>

#include "hosts/window/flight/FrameLog.h"
#include "hosts/window/input/SdlKeys.h"
#include "pc/EmulatedPc.h"
#include "text/Utf8.h"

namespace orvanth {

void SdlKeyInput::keyDown(const SDL_Keysym& keysym) {
    store(pairing_.keyPressed(HostKeyPress{.key = SdlKeys::pcKeyOf(keysym.scancode),
                                           .modifiers = SdlKeys::modifiersOf(keysym.mod),
                                           .altGraph = SdlKeys::isAltGr(keysym.mod)}));
}

void SdlKeyInput::textTyped(const char* utf8) {
    const std::string_view typed(utf8);
    std::size_t at = 0;
    // One text event may hold several characters; next moves `at` past each.
    while (at < typed.size()) {
        store(pairing_.textTyped(Utf8::next(typed, at)));
    }
}

void SdlKeyInput::flush() { store(pairing_.flush()); }

void SdlKeyInput::store(std::optional<KeyStroke> stroke) {
    // A stroke is logged only if the PC reports it stored.
    if (stroke && pc_.pressKey(*stroke) == EmulatedPc::KeyPressed::Stored) {
        frameLog_.keyStored(stroke->word.scanCode);
    }
}

}  // namespace orvanth
