#include "hosts/window/KeyTextMerger.h"

#include "pc/KeyTranslator.h"

namespace orvanth {

std::optional<BiosKeyCode> KeyTextMerger::keyPressed(std::optional<BiosKeyCode> code,
                                                     bool textMayReplace) {
    const std::optional<BiosKeyCode> earlier = flush();
    pending_ = Pending{code, textMayReplace};
    return earlier;
}

std::optional<BiosKeyCode> KeyTextMerger::textTyped(char32_t character) {
    const std::optional<std::uint8_t> pcCharacter = KeyTranslator::toCodePage437(character);
    if (!pending_) {
        // Text with no key behind it (an input method, a compose sequence).
        if (!pcCharacter) {
            return std::nullopt;
        }
        return BiosKeyCode{*pcCharacter, 0};
    }
    const Pending key = *pending_;
    if (!key.textMayReplace) {
        return std::nullopt;  // the key's own word stands; flush() gives it
    }
    pending_.reset();
    if (!pcCharacter) {
        return std::nullopt;  // typed something the PC cannot show
    }
    return BiosKeyCode{*pcCharacter, key.code ? key.code->scanCode : std::uint8_t{0}};
}

std::optional<BiosKeyCode> KeyTextMerger::flush() {
    if (!pending_) {
        return std::nullopt;
    }
    const std::optional<BiosKeyCode> code = pending_->code;
    pending_.reset();
    return code;
}

}  // namespace orvanth
