/*
 * Turns one key press into at most one keystroke for the PC, putting the typed character together
 * with the physical key's scan code. KeyTextPairing holds a press back until its text or the next
 * press arrives, then passes the pair to KeyPolicy, so strokes keep the order of the presses.
 */
#include "hosts/common/KeyPolicy.h"

#include <cstdint>

#include "pc/KeyTranslator.h"

namespace orvanth {

namespace {

bool isKeypadCharacterKey(PcKey key) {
    return (key >= PcKey::Keypad0 && key <= PcKey::Keypad9) || key == PcKey::KeypadPeriod;
}

}  // namespace

std::optional<KeyStroke> KeyPolicy::strokeFor(const HostKeyPress& press) {
    const std::optional<std::uint8_t> shownAs =
        press.typed ? KeyTranslator::toCodePage437(*press.typed) : std::nullopt;
    // Kept as a flag and a byte: GCC 12 cannot follow an optional byte through
    // the branches below and warns that it may be read uninitialised.
    const bool typesPcCharacter = shownAs.has_value();
    // The 0 is only a filler; the branches below test typesPcCharacter before using this byte.
    const std::uint8_t pcCharacter = shownAs.value_or(0);
    const KeyModifiers& held = press.modifiers;

    if (press.dead || (press.altGraph && !typesPcCharacter)) {
        // Half of a character still being composed, or one the PC cannot show.
        return std::nullopt;
    }
    if (!press.key) {
        if (typesPcCharacter && ((!held.ctrl && !held.alt) || press.altGraph)) {
            return KeyStroke{{pcCharacter, 0}};
        }
        return std::nullopt;
    }
    const PcKey key = *press.key;
    if (typesPcCharacter) {
        if (KeyTranslator::typesCharacter(key, held) || press.altGraph) {
            const std::optional<BiosKeyCode> word = KeyTranslator::translate(key, held);
            return KeyStroke{{pcCharacter, word ? word->scanCode : std::uint8_t{0}}};
        }
        if (isKeypadCharacterKey(key) && !held.ctrl && !held.alt) {
            // NumLock is forced on because typesCharacter has just said no for the modifiers as
            // held.
            const std::optional<BiosKeyCode> digit =
                KeyTranslator::translate(key, KeyModifiers{.numLock = true});
            return KeyStroke{{pcCharacter, digit ? digit->scanCode : std::uint8_t{0}}};
        }
    }
    return KeyTranslator::strokeOf(key, held);
}

std::optional<KeyStroke> KeyTextPairing::keyPressed(const HostKeyPress& press) {
    // The waiting press must be taken out first, or the new one would overwrite it.
    const std::optional<KeyStroke> earlier = flush();
    pending_ = press;
    pending_->typed.reset();
    return earlier;
}

std::optional<KeyStroke> KeyTextPairing::textTyped(char32_t character) {
    // One press pairs with one character: a second character finds nothing waiting and goes out
    // with scan code 0.
    HostKeyPress press = pending_.value_or(HostKeyPress{});
    pending_.reset();
    press.typed = character;
    return KeyPolicy::strokeFor(press);
}

std::optional<KeyStroke> KeyTextPairing::flush() {
    if (!pending_) {
        return std::nullopt;
    }
    const HostKeyPress press = *pending_;
    pending_.reset();
    return KeyPolicy::strokeFor(press);
}

}  // namespace orvanth
