#include "hosts/terminal/TerminalKeys.h"

#include "pc/KeyTranslator.h"

namespace orvanth {

std::optional<BiosKeyCode> biosKeyOf(const TerminalInput& input) {
    switch (input.kind) {
        case TerminalInput::Kind::Key:
            return KeyTranslator::translate(input.key, input.modifiers);
        case TerminalInput::Kind::Character:
            // A character no US key types: stored with no scan code, as the
            // BIOS does for a character entered by its code.
            return BiosKeyCode{input.pcCharacter, 0};
        case TerminalInput::Kind::Reply:
        case TerminalInput::Kind::Ignored:
            break;
    }
    return std::nullopt;
}

}  // namespace orvanth
