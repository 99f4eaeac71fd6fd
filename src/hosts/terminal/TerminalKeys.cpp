/*
 * Turns one decoded terminal input into the press the shared key policy judges, or nothing for
 * replies and ignored input.
 */
#include "hosts/terminal/TerminalKeys.h"

#include "hosts/common/KeyPolicy.h"

namespace orvanth {

std::optional<KeyStroke> strokeOf(const TerminalInput& input) {
    HostKeyPress press;
    switch (input.kind) {
        case TerminalInput::Kind::Key:
            press.key = input.key;
            press.modifiers = input.modifiers;
            break;
        case TerminalInput::Kind::Character:
            break;  // text with no key of the US keyboard behind it
        case TerminalInput::Kind::Reply:
        case TerminalInput::Kind::Ignored:
            return std::nullopt;
    }
    // Zero means no character came with the input, so press.typed keeps its default.
    if (input.typed != 0) {
        press.typed = input.typed;
    }
    return KeyPolicy::strokeFor(press);
}

}  // namespace orvanth
