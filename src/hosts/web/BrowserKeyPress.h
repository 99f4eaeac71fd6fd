#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/KeyTranslator.h"
#include "pc/PcKey.h"
#include "hosts/web/BrowserKeyCodes.h"

namespace orvanth {

// One key press as a page reports it (a keydown event).
struct BrowserKeyPress {
    std::string_view code;   // KeyboardEvent.code: the physical key
    std::string_view key;    // KeyboardEvent.key: the character typed, or a key name
    KeyModifiers modifiers;  // shift keys held; Caps Lock and NumLock as the page sees them
    bool altGraph = false;   // AltGr held (which some systems also report as Ctrl+Alt)
};

// The one character `text` holds, or nothing when it holds none or several
// (a key name such as "ArrowLeft" or "Dead" is no character). UTF-8.
inline std::optional<char32_t> singleCharacter(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<std::uint8_t>(text[0]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        length = 1;
        value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() != length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3F);
    }
    return value;
}

namespace detail {

inline bool isKeypadCharacterKey(PcKey key) {
    return (key >= PcKey::Keypad0 && key <= PcKey::Keypad9) || key == PcKey::KeypadPeriod;
}

}  // namespace detail

// The key word a press puts into the PC's keyboard buffer, if any: the BIOS
// table's word for the physical key, except that a key typing a printable
// character gives the character the page typed, so that any keyboard layout
// types what its keys show; the scan code stays the physical key's.
//
// A dead key (the first half of a composed character) gives nothing; the
// composed character comes with the next key.
//
// The keypad's digit keys follow the character typed too: a page that typed
// a digit there had NumLock on as far as the system is concerned, even where
// it cannot say so (systems without NumLock keep the keypad on digits).
inline std::optional<BiosKeyCode> biosKeyFor(const BrowserKeyPress& press) {
    const std::optional<PcKey> key = pcKeyForCode(press.code);
    const std::optional<char32_t> typed = singleCharacter(press.key);
    const std::optional<std::uint8_t> shownAs =
        typed ? KeyTranslator::toCodePage437(*typed) : std::nullopt;
    // Kept as a flag and a byte: GCC 12 cannot follow an optional byte through
    // the branches below and warns that it may be read uninitialised.
    const bool typesPcCharacter = shownAs.has_value();
    const std::uint8_t pcCharacter = shownAs.value_or(0);
    const KeyModifiers& held = press.modifiers;

    if (press.key == "Dead" || (press.altGraph && !typesPcCharacter)) {
        // Half of a character still being composed, or one the PC cannot show.
        return std::nullopt;
    }
    if (!key) {
        // A key the PC keyboard does not have (the ISO key beside left Shift,
        // say) still types its character; the BIOS gives such input scan code 0.
        if (typesPcCharacter && ((!held.ctrl && !held.alt) || press.altGraph)) {
            return BiosKeyCode{pcCharacter, 0};
        }
        return std::nullopt;
    }
    if (typesPcCharacter) {
        if (KeyTranslator::typesCharacter(*key, held) || press.altGraph) {
            const std::optional<BiosKeyCode> word = KeyTranslator::translate(*key, held);
            return BiosKeyCode{pcCharacter, word ? word->scanCode : std::uint8_t{0}};
        }
        if (detail::isKeypadCharacterKey(*key) && !held.ctrl && !held.alt) {
            const std::optional<BiosKeyCode> digit =
                KeyTranslator::translate(*key, KeyModifiers{.numLock = true});
            return BiosKeyCode{pcCharacter, digit ? digit->scanCode : std::uint8_t{0}};
        }
    }
    return KeyTranslator::translate(*key, held);
}

}  // namespace orvanth
