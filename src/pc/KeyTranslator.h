#pragma once

#include <cstdint>
#include <optional>

#include "pc/KeyStroke.h"
#include "pc/PcKey.h"

namespace orvanth {

// The PC BIOS keyboard tables (US layout): which key word a key press with
// given shift keys and lock states puts into the keyboard buffer. Holds no
// state, so any host (window or browser) can share it.
//
// Alt beats Ctrl, which beats Shift. Caps Lock swaps the case of letters
// only; NumLock swaps the keypad between its cursor keys and its digits, and
// Shift swaps it back. Keys of the grey cursor block give ASCII 0, as the
// keyboard service of the original PC returns them, not the enhanced
// keyboard's E0.
// DIFFERS: keypad + and - give "+" and "-" whatever is held, and Alt with
// keypad digits (typing a character by its decimal code) gives nothing.
class KeyTranslator {
public:
    // The key word, or nothing for a combination the BIOS has no code for
    // (keypad 5 with NumLock off, Ctrl with most digits, Pause without Ctrl).
    static std::optional<BiosKeyCode> translate(PcKey key, KeyModifiers modifiers);

    // The press as the keyboard interrupt takes it: Pause without Ctrl, and
    // Num Lock with Ctrl (the Pause of keyboards without a Pause key), are
    // the Pause key; any other press is its key word, if it has one.
    static std::optional<KeyStroke> strokeOf(PcKey key, KeyModifiers modifiers);

    // True when the key, so held, types a printable character (ASCII 32..126):
    // such a press may instead arrive as text typed through another layout.
    static bool typesCharacter(PcKey key, KeyModifiers modifiers);

    // A key of the main block, and whether Shift is held for it.
    struct TypingKey {
        PcKey key;
        bool shift = false;
    };
    // The key, alone or with Shift, that types this printable ASCII character
    // (32..126) on the US layout; nothing for any other character.
    static std::optional<TypingKey> keyTyping(std::uint8_t character);

    // The PC character (code page 437) showing this Unicode character, if any.
    // Only printable codes (32..126, 128..255) are given, never the control
    // codes whose glyphs are symbols.
    static std::optional<std::uint8_t> toCodePage437(char32_t character);
};

}  // namespace orvanth
