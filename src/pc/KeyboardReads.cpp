/*
 * Turns a key word already taken from the buffer into the result of the blocking read or the poll.
 */
#include "pc/KeyboardReads.h"

namespace orvanth {

namespace {

constexpr std::uint8_t ENHANCED_PREFIX = 0xE0;

bool isCtrlBreak(BiosKeyCode key) { return key.ascii == 0 && key.scanCode == 0; }

}  // namespace

bool isExtendedKey(BiosKeyCode key) {
    return (key.ascii == 0 || key.ascii == ENHANCED_PREFIX) && key.scanCode != 0;
}

std::optional<std::uint8_t> readCharacter(std::optional<BiosKeyCode> taken) {
    if (!taken) {
        return std::nullopt;
    }
    if (isCtrlBreak(*taken) || isExtendedKey(*taken)) {
        // A present zero, unlike the empty result above, tells the caller that a key was taken.
        return std::uint8_t{0};
    }
    return taken->ascii;
}

KeyResult pollCharacter(std::optional<BiosKeyCode> taken) {
    // Without the Ctrl-Break test, that word would fail isExtendedKey and be returned as character
    // 0.
    if (!taken || isCtrlBreak(*taken)) {
        return KeyResult::none();
    }
    if (isExtendedKey(*taken)) {
        return KeyResult::extended(taken->scanCode);
    }
    return KeyResult::character(taken->ascii);
}

}  // namespace orvanth
