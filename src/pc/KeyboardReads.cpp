#include "pc/KeyboardReads.h"

namespace orvanth {

namespace {

constexpr std::uint8_t ENHANCED_PREFIX = 0xE0;

bool isCtrlBreak(BiosKeyCode key) { return key.ascii == 0 && key.scanCode == 0; }

}  // namespace

bool isExtendedKey(BiosKeyCode key) {
    return (key.ascii == 0 || key.ascii == ENHANCED_PREFIX) && key.scanCode != 0;
}

std::optional<std::uint8_t> readCharacter(KeyboardBuffer& buffer) {
    const std::optional<BiosKeyCode> key = buffer.take();
    if (!key) {
        return std::nullopt;
    }
    if (isCtrlBreak(*key) || isExtendedKey(*key)) {
        return std::uint8_t{0};
    }
    return key->ascii;
}

KeyResult pollCharacter(KeyboardBuffer& buffer) {
    const std::optional<BiosKeyCode> key = buffer.take();
    if (!key || isCtrlBreak(*key)) {
        return KeyResult::none();
    }
    if (isExtendedKey(*key)) {
        return KeyResult::extended(key->scanCode);
    }
    return KeyResult::character(key->ascii);
}

}  // namespace orvanth
