/*
 * Feeds SDL key presses and typed text to the PC's keyboard buffer as BIOS key codes. Both pass
 * through one merger, which is told whether text may stand in for a press, and whatever code it
 * gives back is pushed by store().
 */
#include "hosts/window/SdlKeyInput.h"

#include <string_view>

#include "hosts/window/SdlKeys.h"
#include "hosts/window/Utf8.h"
#include "pc/EmulatedPc.h"
#include "pc/KeyTranslator.h"

namespace orvanth {

void SdlKeyInput::keyDown(const SDL_Keysym& keysym) {
    const std::optional<PcKey> key = SdlKeys::pcKeyOf(keysym.scancode);
    const KeyModifiers modifiers = SdlKeys::modifiersOf(keysym.mod);
    std::optional<BiosKeyCode> code;
    bool textMayReplace = true;  // a key the US keyboard lacks types what it types
    if (key) {
        code = KeyTranslator::translate(*key, modifiers);
        // An AltGr press may also be replaced by text, even where the US layout types nothing for
        // that key.
        textMayReplace =
            KeyTranslator::typesCharacter(*key, modifiers) || SdlKeys::isAltGr(keysym.mod);
    }
    store(merger_.keyPressed(code, textMayReplace));
}

void SdlKeyInput::textTyped(const char* utf8) {
    const std::string_view typed(utf8);
    std::size_t at = 0;
    while (at < typed.size()) {
        store(merger_.textTyped(Utf8::next(typed, at)));
    }
}

void SdlKeyInput::flush() { store(merger_.flush()); }

void SdlKeyInput::store(std::optional<BiosKeyCode> code) {
    if (code) {
        pc_.pushKey(code->ascii, code->scanCode);
    }
}

}  // namespace orvanth
