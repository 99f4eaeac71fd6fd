#include "hosts/terminal/TerminalInput.h"

#include <algorithm>
#include <array>
#include <optional>

#include "pc/KeyTranslator.h"
#include "text/Utf8.h"

namespace orvanth {

namespace {

constexpr char ESC = 0x1B;
// A reply longer than this without its terminator is not a reply.
constexpr std::size_t MAX_STRING_SEQUENCE = 4096;
constexpr int MAX_PARAMETERS = 4;

TerminalInput keyInput(PcKey key, KeyModifiers modifiers = {}) {
    TerminalInput input;
    input.kind = TerminalInput::Kind::Key;
    input.key = key;
    input.modifiers = modifiers;
    return input;
}

TerminalInput ctrlKey(PcKey key) {
    KeyModifiers modifiers;
    modifiers.ctrl = true;
    return keyInput(key, modifiers);
}

DecodedInput taken(std::size_t length, TerminalInput input) { return {length, input}; }

DecodedInput ignored(std::size_t length) { return {length, TerminalInput{}}; }

DecodedInput reply(std::string_view bytes, std::size_t length) {
    TerminalInput input;
    input.kind = TerminalInput::Kind::Reply;
    input.reply = bytes.substr(0, length);
    return {length, input};
}

// A control character or a printable ASCII character, as the key that types it.
std::optional<TerminalInput> asciiInput(char c) {
    const auto code = static_cast<unsigned char>(c);
    switch (code) {
        case 0x00:
            return ctrlKey(PcKey::Digit2);  // Ctrl+@, Ctrl+Space
        case 0x08:
        case 0x7F:
            return keyInput(PcKey::Backspace);
        case 0x09:
            return keyInput(PcKey::Tab);
        case 0x0D:
            return keyInput(PcKey::Enter);
        case 0x1B:
            return keyInput(PcKey::Escape);
        case 0x1C:
            return ctrlKey(PcKey::Backslash);
        case 0x1D:
            return ctrlKey(PcKey::RightBracket);
        case 0x1E:
            return ctrlKey(PcKey::Digit6);
        case 0x1F:
            return ctrlKey(PcKey::Minus);
        default:
            break;
    }
    if (code >= 0x01 && code <= 0x1A) {  // Ctrl+A .. Ctrl+Z, Ctrl+J among them
        return ctrlKey(static_cast<PcKey>(static_cast<int>(PcKey::A) + (code - 1)));
    }
    if (const auto typing = KeyTranslator::keyTyping(code)) {
        KeyModifiers modifiers;
        modifiers.shift = typing->shift;
        TerminalInput input = keyInput(typing->key, modifiers);
        input.typed = static_cast<char32_t>(code);
        return input;
    }
    return std::nullopt;
}

// The xterm modifier parameter: 1 + the sum of Shift 1, Alt 2, Ctrl 4,
// Super 8, Hyper 16, Meta 32, Caps Lock 64, NumLock 128. Meta counts as Alt.
KeyModifiers modifiersOf(int parameter) {
    KeyModifiers modifiers;
    if (parameter < 2) {
        return modifiers;
    }
    const int bits = parameter - 1;
    modifiers.shift = (bits & 1) != 0;
    modifiers.alt = (bits & 2) != 0 || (bits & 32) != 0;
    modifiers.ctrl = (bits & 4) != 0;
    modifiers.capsLock = (bits & 64) != 0;
    modifiers.numLock = (bits & 128) != 0;
    return modifiers;
}

struct CsiSequence {
    std::size_t length = 0;  // 0: not complete
    bool valid = false;
    char privateMarker = 0;  // '?', '>', '<', '=' before the parameters
    char final = 0;
    int count = 0;  // parameters given
    std::array<int, MAX_PARAMETERS> parameters{};
    std::array<int, MAX_PARAMETERS> secondary{};  // after a ':' (the kitty event type)
    bool hasIntermediate = false;

    int parameter(int index, int otherwise) const {
        return index < count && parameters[static_cast<std::size_t>(index)] >= 0
                   ? parameters[static_cast<std::size_t>(index)]
                   : otherwise;
    }
};

// Reads a control sequence: ESC [, parameter bytes, intermediate bytes and a
// final byte.
CsiSequence readCsi(std::string_view bytes) {
    CsiSequence csi;
    csi.parameters.fill(-1);
    csi.secondary.fill(-1);
    std::size_t at = 2;
    if (at < bytes.size() &&
        (bytes[at] == '?' || bytes[at] == '>' || bytes[at] == '<' || bytes[at] == '=')) {
        csi.privateMarker = bytes[at];
        ++at;
    }
    int index = 0;
    bool inSecondary = false;
    bool anyDigit = false;
    for (; at < bytes.size(); ++at) {
        const auto c = static_cast<unsigned char>(bytes[at]);
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (index < MAX_PARAMETERS) {
                int& slot = inSecondary ? csi.secondary[static_cast<std::size_t>(index)]
                                        : csi.parameters[static_cast<std::size_t>(index)];
                slot = slot < 0 ? 0 : slot;
                if (slot < 1'000'000) {
                    slot = slot * 10 + (c - '0');
                }
            }
        } else if (c == ';') {
            ++index;
            inSecondary = false;
        } else if (c == ':') {
            inSecondary = true;
        } else if (c >= 0x30 && c <= 0x3F) {
            // other parameter bytes: kept out of the numbers
        } else if (c >= 0x20 && c <= 0x2F) {
            csi.hasIntermediate = true;
        } else if (c >= 0x40 && c <= 0x7E) {
            csi.final = static_cast<char>(c);
            csi.length = at + 1;
            csi.valid = true;
            csi.count = anyDigit || index > 0 ? std::min(index + 1, MAX_PARAMETERS) : 0;
            return csi;
        } else {
            csi.length = at;  // a control byte cuts the sequence off
            return csi;
        }
    }
    return csi;  // not complete
}

// The keys of CSI number ~.
std::optional<PcKey> tildeKey(int number) {
    switch (number) {
        // clang-format off
        case 1: case 7: return PcKey::Home;
        case 2: return PcKey::Insert;
        case 3: return PcKey::Delete;
        case 4: case 8: return PcKey::End;
        case 5: return PcKey::PageUp;
        case 6: return PcKey::PageDown;
        case 11: return PcKey::F1;
        case 12: return PcKey::F2;
        case 13: return PcKey::F3;
        case 14: return PcKey::F4;
        case 15: return PcKey::F5;
        case 17: return PcKey::F6;
        case 18: return PcKey::F7;
        case 19: return PcKey::F8;
        case 20: return PcKey::F9;
        case 21: return PcKey::F10;
        case 23: return PcKey::F11;
        case 24: return PcKey::F12;
        // clang-format on
        default:
            return std::nullopt;
    }
}

// The keys of CSI letter and SS3 letter.
std::optional<PcKey> letterKey(char final) {
    switch (final) {
        // clang-format off
        case 'A': return PcKey::Up;
        case 'B': return PcKey::Down;
        case 'C': return PcKey::Right;
        case 'D': return PcKey::Left;
        case 'H': return PcKey::Home;
        case 'F': return PcKey::End;
        case 'E': return PcKey::Keypad5;  // the keypad's middle key without NumLock
        case 'P': return PcKey::F1;
        case 'Q': return PcKey::F2;
        case 'R': return PcKey::F3;
        case 'S': return PcKey::F4;
        // clang-format on
        default:
            return std::nullopt;
    }
}

// A keypad key, as it reads with NumLock in the state given.
TerminalInput keypadInput(PcKey key, bool numLock, KeyModifiers modifiers) {
    // The terminal reports what the key did, so Shift has already swapped
    // the keypad between digits and cursor keys.
    modifiers.shift = false;
    modifiers.numLock = numLock;
    return keyInput(key, modifiers);
}

// The application keypad's SS3 codes, sent with NumLock on.
std::optional<PcKey> applicationKeypadKey(char final) {
    if (final >= 'p' && final <= 'y') {
        return static_cast<PcKey>(static_cast<int>(PcKey::Keypad0) + (final - 'p'));
    }
    switch (final) {
        // clang-format off
        case 'n': return PcKey::KeypadPeriod;
        case 'M': return PcKey::KeypadEnter;
        case 'k': return PcKey::KeypadPlus;
        case 'm': return PcKey::KeypadMinus;
        case 'j': return PcKey::KeypadMultiply;
        case 'o': return PcKey::KeypadDivide;
        // clang-format on
        default:
            return std::nullopt;
    }
}

// A key of the kitty keyboard protocol (or xterm's CSI 27 ; m ; code ~), by its
// code: a Unicode character of the unshifted key, or one of the protocol's
// private-use codes for keys without a character.
std::optional<TerminalInput> codedKey(int code, KeyModifiers modifiers) {
    constexpr int KEYPAD_0 = 57399;
    constexpr int KEYPAD_9 = 57408;
    if (code >= KEYPAD_0 && code <= KEYPAD_9) {
        return keypadInput(static_cast<PcKey>(static_cast<int>(PcKey::Keypad0) + (code - KEYPAD_0)),
                           true, modifiers);
    }
    switch (code) {
        // clang-format off
        case 9: return keyInput(PcKey::Tab, modifiers);
        case 13: return keyInput(PcKey::Enter, modifiers);
        case 27: return keyInput(PcKey::Escape, modifiers);
        case 127: case 8: return keyInput(PcKey::Backspace, modifiers);
        case 57360: return keyInput(PcKey::NumLock, modifiers);
        case 57362: return keyInput(PcKey::Pause, modifiers);
        case 57409: return keypadInput(PcKey::KeypadPeriod, true, modifiers);
        case 57410: return keypadInput(PcKey::KeypadDivide, true, modifiers);
        case 57411: return keypadInput(PcKey::KeypadMultiply, true, modifiers);
        case 57412: return keypadInput(PcKey::KeypadMinus, true, modifiers);
        case 57413: return keypadInput(PcKey::KeypadPlus, true, modifiers);
        case 57414: return keypadInput(PcKey::KeypadEnter, true, modifiers);
        case 57417: return keypadInput(PcKey::Keypad4, false, modifiers);  // left
        case 57418: return keypadInput(PcKey::Keypad6, false, modifiers);  // right
        case 57419: return keypadInput(PcKey::Keypad8, false, modifiers);  // up
        case 57420: return keypadInput(PcKey::Keypad2, false, modifiers);  // down
        case 57421: return keypadInput(PcKey::Keypad9, false, modifiers);  // page up
        case 57422: return keypadInput(PcKey::Keypad3, false, modifiers);  // page down
        case 57423: return keypadInput(PcKey::Keypad7, false, modifiers);  // home
        case 57424: return keypadInput(PcKey::Keypad1, false, modifiers);  // end
        case 57425: return keypadInput(PcKey::Keypad0, false, modifiers);  // insert
        case 57426: return keypadInput(PcKey::KeypadPeriod, false, modifiers);  // delete
        case 57427: return keypadInput(PcKey::Keypad5, false, modifiers);  // begin
        // clang-format on
        default:
            break;
    }
    if (code >= 0x20 && code <= 0x7E) {
        if (const auto typing = KeyTranslator::keyTyping(static_cast<std::uint8_t>(code))) {
            modifiers.shift = modifiers.shift || typing->shift;
            return keyInput(typing->key, modifiers);
        }
    }
    return std::nullopt;
}

DecodedInput fromOptional(std::size_t length, const std::optional<TerminalInput>& input) {
    return input ? taken(length, *input) : ignored(length);
}

DecodedInput decodeCsi(std::string_view bytes, const CsiSequence& csi) {
    const std::size_t length = csi.length;
    if (csi.privateMarker == '?' && (csi.final == 'c' || csi.final == 'u')) {
        return reply(bytes, length);  // device attributes, keyboard protocol flags
    }
    if (csi.final == 't' && csi.privateMarker == 0) {
        return reply(bytes, length);  // window and cell sizes
    }
    if (csi.privateMarker != 0 || csi.hasIntermediate) {
        return ignored(length);
    }
    const KeyModifiers modifiers = modifiersOf(csi.parameter(1, 1));
    if (csi.secondary[1] == 3) {
        return ignored(length);  // a key released
    }
    switch (csi.final) {
        case 'u':
            return fromOptional(length, codedKey(csi.parameter(0, 0), modifiers));
        case '~': {
            if (csi.parameter(0, 0) == 27) {
                return fromOptional(
                    length, codedKey(csi.parameter(2, 0), modifiersOf(csi.parameter(1, 1))));
            }
            const std::optional<PcKey> key = tildeKey(csi.parameter(0, 0));
            return key ? taken(length, keyInput(*key, modifiers)) : ignored(length);
        }
        case 'Z': {
            KeyModifiers shifted = modifiers;
            shifted.shift = true;
            return taken(length, keyInput(PcKey::Tab, shifted));
        }
        case '[':
            break;  // the Linux console's function keys, handled by the caller
        default: {
            // A cursor position report looks like a modified F3; only a
            // parameter of 1 (or none) is a key.
            const std::optional<PcKey> key = letterKey(csi.final);
            if (key && csi.parameter(0, 1) == 1) {
                return taken(length, keyInput(*key, modifiers));
            }
            return ignored(length);
        }
    }
    return ignored(length);
}

// A string sequence (APC, DCS, OSC): its length up to and with its
// terminator, or 0 when not there yet.
std::size_t stringLength(std::string_view bytes, bool bellEnds) {
    for (std::size_t at = 2; at < bytes.size() && at < MAX_STRING_SEQUENCE; ++at) {
        if (bellEnds && bytes[at] == 0x07) {
            return at + 1;
        }
        if (bytes[at] == ESC && at + 1 < bytes.size() && bytes[at + 1] == '\\') {
            return at + 2;
        }
    }
    return 0;
}

bool startsReply(char introducer, char next) {
    switch (introducer) {
        case '_':
            return next == 'G';  // a graphics protocol answer
        case 'P':
            return (next >= '0' && next <= '9') || next == '>' || next == '+' || next == '!' ||
                   next == '$' || next == '|' || next == '=';
        case ']':
            return next >= '0' && next <= '9';
        default:
            return false;
    }
}

DecodedInput withAlt(DecodedInput decoded) {
    if (decoded.input.kind == TerminalInput::Kind::Key) {
        decoded.input.modifiers.alt = true;
    }
    ++decoded.length;
    return decoded;
}

// ESC [ that no sequence follows: Alt+[.
TerminalInput altLeftBracket() {
    TerminalInput input = keyInput(PcKey::LeftBracket);
    input.modifiers.alt = true;
    return input;
}

DecodedInput decodeEscape(std::string_view bytes, bool moreMayFollow) {
    if (bytes.size() == 1) {
        return moreMayFollow ? DecodedInput{} : taken(1, keyInput(PcKey::Escape));
    }
    const char second = bytes[1];
    if (second == '[') {
        if (bytes.size() >= 3 && bytes[2] == '[') {  // ESC [ [ A .. E: F1 .. F5
            if (bytes.size() == 3) {
                if (moreMayFollow) {
                    return {};
                }
                return taken(2, altLeftBracket());
            }
            const char final = bytes[3];
            if (final >= 'A' && final <= 'E') {
                return taken(
                    4, keyInput(static_cast<PcKey>(static_cast<int>(PcKey::F1) + (final - 'A'))));
            }
            return ignored(4);
        }
        const CsiSequence csi = readCsi(bytes);
        if (csi.valid) {
            return decodeCsi(bytes, csi);
        }
        if (csi.length == 0 && moreMayFollow) {
            return {};
        }
        // Cut off, or never finished: Alt+[ and what follows as typed.
        return taken(2, altLeftBracket());
    }
    if (second == 'O') {  // SS3
        std::size_t at = 2;
        while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') {
            ++at;
        }
        if (at >= bytes.size()) {
            if (moreMayFollow) {
                return {};
            }
            TerminalInput input = keyInput(PcKey::O, KeyModifiers{true, false, true});
            return taken(2, input);
        }
        const KeyModifiers modifiers = at > 2 ? modifiersOf(bytes[at - 1] - '0') : KeyModifiers{};
        const char final = bytes[at];
        if (const std::optional<PcKey> key = letterKey(final)) {
            return taken(at + 1, keyInput(*key, modifiers));
        }
        if (const std::optional<PcKey> key = applicationKeypadKey(final)) {
            return taken(at + 1, keypadInput(*key, true, modifiers));
        }
        return ignored(at + 1);
    }
    if (second == '_' || second == 'P' || second == ']') {
        if (bytes.size() == 2) {
            if (moreMayFollow) {
                return {};
            }
        } else if (startsReply(second, bytes[2])) {
            const std::size_t length = stringLength(bytes, second == ']');
            if (length > 0) {
                return reply(bytes, length);
            }
            if (moreMayFollow && bytes.size() < MAX_STRING_SEQUENCE) {
                return {};
            }
            return ignored(bytes.size() < MAX_STRING_SEQUENCE ? bytes.size() : MAX_STRING_SEQUENCE);
        }
    }
    if (second == ESC) {
        // Alt with a key that itself begins with Esc (some terminals send
        // Alt+arrow so), or Alt+Esc.
        const DecodedInput inner = decodeEscape(bytes.substr(1), moreMayFollow);
        if (inner.length == 0) {
            return {};
        }
        if (inner.input.kind != TerminalInput::Kind::Key) {
            return taken(1, keyInput(PcKey::Escape));  // Esc, then a reply of its own
        }
        return withAlt(inner);
    }
    // Alt with a character: the terminal sends Esc first.
    const DecodedInput inner = decodeTerminalInput(bytes.substr(1), moreMayFollow);
    if (inner.length == 0) {
        return {};
    }
    return withAlt(inner);
}

}  // namespace

DecodedInput decodeTerminalInput(std::string_view bytes, bool moreMayFollow) {
    const char first = bytes[0];
    if (first == ESC) {
        return decodeEscape(bytes, moreMayFollow);
    }
    if (static_cast<unsigned char>(first) < 0x80) {
        return fromOptional(1, asciiInput(first));
    }
    // A character cut short has the rest still on its way: wait for it.
    if (Utf8::cutShort(bytes)) {
        return moreMayFollow ? DecodedInput{} : ignored(bytes.size());
    }
    std::size_t length = 0;
    const char32_t character = Utf8::next(bytes, length);
    if (character == Utf8::REPLACEMENT) {
        return ignored(length);
    }
    TerminalInput input;
    input.kind = TerminalInput::Kind::Character;
    input.typed = character;
    return taken(length, input);
}

}  // namespace orvanth
