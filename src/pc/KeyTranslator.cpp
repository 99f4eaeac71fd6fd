/*
 * Translates key presses into BIOS key words through one table, and searches the same table
 * backwards for the key that types a character. strokeOf picks out the Pause key and passes other
 * presses to translate, where wordOf chooses one of the four columns in the key's row from the
 * modifiers and locks. typesCharacter and keyTyping also go through translate, so a change to a
 * row reaches them all. toCodePage437 stands apart and searches the code page table instead.
 * Nothing is remembered between calls.
 */
#include "pc/KeyTranslator.h"

#include "pc/CodePage437.h"

namespace orvanth {

namespace {

// A key word as the BIOS tables write it: scan code in the high byte, ASCII
// in the low byte.
using KeyWord = std::uint16_t;
// Zero cannot mark a missing code, because 0x0000 is the word that Ctrl-Break really stores.
constexpr KeyWord NO_CODE = 0xFFFF;

enum class KeyGroup {
    Letter,  // Caps Lock swaps normal and shifted
    Keypad,  // NumLock swaps normal (cursor keys) and shifted (digits)
    Other,
};

// One row of the BIOS table: the key word alone, with Shift, Ctrl and Alt.
struct KeyRow {
    KeyWord normal;
    KeyWord shift;
    KeyWord ctrl;
    KeyWord alt;
    KeyGroup group = KeyGroup::Other;
};

// Derives all four words from the scan code and a lower-case letter, which must be 'a' to 'z' for
// the arithmetic to hold. For 0x1E and 'a' they are 0x1E61, 0x1E41 ('A'), 0x1E01 (Ctrl-A is 1) and
// 0x1E00, since Alt keeps the scan code with ASCII 0.
constexpr KeyRow letter(std::uint8_t scan, char lower) {
    const KeyWord high = static_cast<KeyWord>(scan << 8);
    const auto lowerCase = static_cast<std::uint8_t>(lower);
    return {static_cast<KeyWord>(high | lowerCase),
            static_cast<KeyWord>(high | (lowerCase - 'a' + 'A')),
            static_cast<KeyWord>(high | (lowerCase - 'a' + 1)), high, KeyGroup::Letter};
}

// The digit sits in the shift column, so wordOf can treat NumLock as an inversion of Shift, just
// as it treats Caps Lock for letters.
constexpr KeyRow keypad(KeyWord cursor, KeyWord digit, KeyWord ctrl) {
    return {cursor, digit, ctrl, NO_CODE, KeyGroup::Keypad};
}

// clang-format off
constexpr KeyRow rowOf(PcKey key) {
    switch (key) {
        case PcKey::A: return letter(0x1E, 'a');
        case PcKey::B: return letter(0x30, 'b');
        case PcKey::C: return letter(0x2E, 'c');
        case PcKey::D: return letter(0x20, 'd');
        case PcKey::E: return letter(0x12, 'e');
        case PcKey::F: return letter(0x21, 'f');
        case PcKey::G: return letter(0x22, 'g');
        case PcKey::H: return letter(0x23, 'h');
        case PcKey::I: return letter(0x17, 'i');
        case PcKey::J: return letter(0x24, 'j');
        case PcKey::K: return letter(0x25, 'k');
        case PcKey::L: return letter(0x26, 'l');
        case PcKey::M: return letter(0x32, 'm');
        case PcKey::N: return letter(0x31, 'n');
        case PcKey::O: return letter(0x18, 'o');
        case PcKey::P: return letter(0x19, 'p');
        case PcKey::Q: return letter(0x10, 'q');
        case PcKey::R: return letter(0x13, 'r');
        case PcKey::S: return letter(0x1F, 's');
        case PcKey::T: return letter(0x14, 't');
        case PcKey::U: return letter(0x16, 'u');
        case PcKey::V: return letter(0x2F, 'v');
        case PcKey::W: return letter(0x11, 'w');
        case PcKey::X: return letter(0x2D, 'x');
        case PcKey::Y: return letter(0x15, 'y');
        case PcKey::Z: return letter(0x2C, 'z');

        //                                  normal  shift   ctrl     alt
        case PcKey::Digit1:         return {0x0231, 0x0221, NO_CODE, 0x7800};
        // Ctrl+2 does have a word: ASCII 0 with scan code 3. It differs from NO_CODE and is read
        // as an extended key.
        case PcKey::Digit2:         return {0x0332, 0x0340, 0x0300,  0x7900};
        case PcKey::Digit3:         return {0x0433, 0x0423, NO_CODE, 0x7A00};
        case PcKey::Digit4:         return {0x0534, 0x0524, NO_CODE, 0x7B00};
        case PcKey::Digit5:         return {0x0635, 0x0625, NO_CODE, 0x7C00};
        case PcKey::Digit6:         return {0x0736, 0x075E, 0x071E,  0x7D00};
        case PcKey::Digit7:         return {0x0837, 0x0826, NO_CODE, 0x7E00};
        case PcKey::Digit8:         return {0x0938, 0x092A, NO_CODE, 0x7F00};
        case PcKey::Digit9:         return {0x0A39, 0x0A28, NO_CODE, 0x8000};
        case PcKey::Digit0:         return {0x0B30, 0x0B29, NO_CODE, 0x8100};

        case PcKey::Minus:          return {0x0C2D, 0x0C5F, 0x0C1F,  0x8200};
        case PcKey::Equals:         return {0x0D3D, 0x0D2B, NO_CODE, 0x8300};
        case PcKey::LeftBracket:    return {0x1A5B, 0x1A7B, 0x1A1B,  0x1A00};
        case PcKey::RightBracket:   return {0x1B5D, 0x1B7D, 0x1B1D,  0x1B00};
        case PcKey::Semicolon:      return {0x273B, 0x273A, NO_CODE, 0x2700};
        case PcKey::Apostrophe:     return {0x2827, 0x2822, NO_CODE, 0x2800};
        case PcKey::Grave:          return {0x2960, 0x297E, NO_CODE, 0x2900};
        case PcKey::Backslash:      return {0x2B5C, 0x2B7C, 0x2B1C,  0x2B00};
        case PcKey::Comma:          return {0x332C, 0x333C, NO_CODE, 0x3300};
        case PcKey::Period:         return {0x342E, 0x343E, NO_CODE, 0x3400};
        case PcKey::Slash:          return {0x352F, 0x353F, NO_CODE, 0x3500};

        case PcKey::Enter:          return {0x1C0D, 0x1C0D, 0x1C0A,  0x1C00};
        case PcKey::Escape:         return {0x011B, 0x011B, 0x011B,  0x0100};
        case PcKey::Backspace:      return {0x0E08, 0x0E08, 0x0E7F,  0x0E00};
        // With Shift the ASCII byte is 0, which makes the press an extended key; scan code 0x0F
        // alone does not tell it from plain Tab.
        case PcKey::Tab:            return {0x0F09, 0x0F00, 0x9400,  0xA500};
        case PcKey::Space:          return {0x3920, 0x3920, 0x3920,  0x3920};

        // These ten keys store the same words as the keypad's cursor functions, with Ctrl too, so
        // the program cannot tell the two blocks apart by them. Only Alt differs, as the keypad
        // has no word for it.
        case PcKey::Up:             return {0x4800, 0x4800, 0x8D00,  0x9800};
        case PcKey::Down:           return {0x5000, 0x5000, 0x9100,  0xA000};
        case PcKey::Left:           return {0x4B00, 0x4B00, 0x7300,  0x9B00};
        case PcKey::Right:          return {0x4D00, 0x4D00, 0x7400,  0x9D00};
        case PcKey::Home:           return {0x4700, 0x4700, 0x7700,  0x9700};
        case PcKey::End:            return {0x4F00, 0x4F00, 0x7500,  0x9F00};
        case PcKey::PageUp:         return {0x4900, 0x4900, 0x8400,  0x9900};
        case PcKey::PageDown:       return {0x5100, 0x5100, 0x7600,  0xA100};
        case PcKey::Insert:         return {0x5200, 0x5200, 0x9200,  0xA200};
        case PcKey::Delete:         return {0x5300, 0x5300, 0x9300,  0xA300};

        case PcKey::F1:             return {0x3B00, 0x5400, 0x5E00,  0x6800};
        case PcKey::F2:             return {0x3C00, 0x5500, 0x5F00,  0x6900};
        case PcKey::F3:             return {0x3D00, 0x5600, 0x6000,  0x6A00};
        case PcKey::F4:             return {0x3E00, 0x5700, 0x6100,  0x6B00};
        case PcKey::F5:             return {0x3F00, 0x5800, 0x6200,  0x6C00};
        case PcKey::F6:             return {0x4000, 0x5900, 0x6300,  0x6D00};
        case PcKey::F7:             return {0x4100, 0x5A00, 0x6400,  0x6E00};
        case PcKey::F8:             return {0x4200, 0x5B00, 0x6500,  0x6F00};
        case PcKey::F9:             return {0x4300, 0x5C00, 0x6600,  0x7000};
        case PcKey::F10:            return {0x4400, 0x5D00, 0x6700,  0x7100};
        case PcKey::F11:            return {0x8500, 0x8700, 0x8900,  0x8B00};
        case PcKey::F12:            return {0x8600, 0x8800, 0x8A00,  0x8C00};

        //                                        cursor   digit   ctrl
        case PcKey::Keypad0:        return keypad(0x5200,  0x5230, 0x9200);
        case PcKey::Keypad1:        return keypad(0x4F00,  0x4F31, 0x7500);
        case PcKey::Keypad2:        return keypad(0x5000,  0x5032, 0x9100);
        case PcKey::Keypad3:        return keypad(0x5100,  0x5133, 0x7600);
        case PcKey::Keypad4:        return keypad(0x4B00,  0x4B34, 0x7300);
        case PcKey::Keypad5:        return keypad(NO_CODE, 0x4C35, 0x8F00);
        case PcKey::Keypad6:        return keypad(0x4D00,  0x4D36, 0x7400);
        case PcKey::Keypad7:        return keypad(0x4700,  0x4737, 0x7700);
        case PcKey::Keypad8:        return keypad(0x4800,  0x4838, 0x8D00);
        case PcKey::Keypad9:        return keypad(0x4900,  0x4939, 0x8400);
        case PcKey::KeypadPeriod:   return keypad(0x5300,  0x532E, 0x9300);

        //                                  normal  shift   ctrl     alt
        case PcKey::KeypadPlus:     return {0x4E2B, 0x4E2B, 0x4E2B,  0x4E2B};
        case PcKey::KeypadMinus:    return {0x4A2D, 0x4A2D, 0x4A2D,  0x4A2D};
        case PcKey::KeypadMultiply: return {0x372A, 0x372A, 0x9600,  0x3700};
        case PcKey::KeypadDivide:   return {0x352F, 0x352F, 0x9500,  0xA400};
        // Matches the main Enter key except with Alt, where the scan code is 0xA6 instead of 0x1C.
        case PcKey::KeypadEnter:    return {0x1C0D, 0x1C0D, 0x1C0A,  0xA600};

        // Ctrl-Break is stored as the word 0000; Pause alone stores nothing.
        case PcKey::Pause:          return {NO_CODE, NO_CODE, 0x0000, NO_CODE};
        // Num Lock only changes the lock state; with Ctrl it is Pause.
        case PcKey::NumLock:        return {NO_CODE, NO_CODE, NO_CODE, NO_CODE};

        case PcKey::COUNT: break;
    }
    // A key without a row ends here and stores nothing, whatever is held.
    return {NO_CODE, NO_CODE, NO_CODE, NO_CODE};
}
// clang-format on

KeyWord wordOf(PcKey key, KeyModifiers modifiers) {
    const KeyRow row = rowOf(key);
    // Alt and Ctrl return before the locks are looked at, so Caps Lock and NumLock matter only for
    // the normal and shift columns.
    if (modifiers.alt) {
        return row.alt;
    }
    if (modifiers.ctrl) {
        return row.ctrl;
    }
    bool shifted = modifiers.shift;
    // Each lock inverts Shift for its own group and leaves other keys alone. Caps Lock with Shift
    // and A gives 0x1E61, a small 'a'; NumLock alone turns keypad 7 from 0x4700 into 0x4737, and
    // adding Shift turns it back. Digit1 stays 0x0231 under either lock.
    if ((row.group == KeyGroup::Letter && modifiers.capsLock) ||
        (row.group == KeyGroup::Keypad && modifiers.numLock)) {
        shifted = !shifted;
    }
    return shifted ? row.shift : row.normal;
}

}  // namespace

std::optional<BiosKeyCode> KeyTranslator::translate(PcKey key, KeyModifiers modifiers) {
    const KeyWord word = wordOf(key, modifiers);
    // The test is against NO_CODE, not zero, so Ctrl-Break comes back as a present value with both
    // bytes 0, distinct from no value at all. An ordinary word is split in two: 0x1E61 gives ASCII
    // 0x61 and scan code 0x1E.
    if (word == NO_CODE) {
        return std::nullopt;
    }
    return BiosKeyCode{static_cast<std::uint8_t>(word & 0xFF),
                       static_cast<std::uint8_t>(word >> 8)};
}

std::optional<KeyStroke> KeyTranslator::strokeOf(PcKey key, KeyModifiers modifiers) {
    // Ctrl decides which single key counts as Pause. Ctrl+Pause therefore passes this test and
    // gets its Ctrl-Break word from the table, while Num Lock without Ctrl passes it and finds no
    // word. Alt is not consulted, so Alt+Pause still holds the program.
    if (key == (modifiers.ctrl ? PcKey::NumLock : PcKey::Pause)) {
        return KeyStroke::pauseKey();
    }
    const std::optional<BiosKeyCode> word = translate(key, modifiers);
    // This asks whether a word exists, not whether it is nonzero, so Ctrl-Break is still
    // delivered.
    return word ? std::optional(KeyStroke{*word}) : std::nullopt;
}

bool KeyTranslator::typesCharacter(PcKey key, KeyModifiers modifiers) {
    const std::optional<BiosKeyCode> code = translate(key, modifiers);
    // Extended keys (ASCII 0) and control codes such as Enter's 13 fall outside the range, as does
    // Ctrl+Backspace's 0x7F. Holding Ctrl or Alt does not itself rule a key out: Space keeps ASCII
    // 0x20 with either.
    return code && code->ascii >= 0x20 && code->ascii <= 0x7E;
}

std::optional<KeyTranslator::TypingKey> KeyTranslator::keyTyping(std::uint8_t character) {
    if (character < 0x20 || character > 0x7E) {
        return std::nullopt;
    }
    // The keys of the main block are A to Space in PcKey's order. Space types
    // the same with Shift or without: the keys alone are tried first.
    for (const bool shift : {false, true}) {
        // The range relies on PcKey's order, so moving a main block key outside A to Space would
        // hide it from this search. For '!' the pass without Shift finds nothing and the second
        // stops at Digit1, whose shifted word is 0x0221. Keypad keys lie outside the range, so '*'
        // gives Shift with Digit8 rather than KeypadMultiply.
        for (int k = static_cast<int>(PcKey::A); k <= static_cast<int>(PcKey::Space); ++k) {
            const auto key = static_cast<PcKey>(k);
            // Only Shift is set; the locks stay off, so the answer holds for a keyboard with Caps
            // Lock off.
            const std::optional<BiosKeyCode> code = translate(key, {.shift = shift});
            if (code && code->ascii == character) {
                return TypingKey{key, shift};
            }
        }
    }
    return std::nullopt;
}

std::optional<std::uint8_t> KeyTranslator::toCodePage437(char32_t character) {
    // Other spellings of characters the PC set shows under one code.
    struct Alias {
        char32_t character;
        std::uint8_t code;
    };
    constexpr Alias ALIASES[] = {
        {0x03B2, 0xE1},  // Greek small beta, drawn as sharp s
        {0x03BC, 0xE6},  // Greek small mu, drawn as the micro sign
        {0x2126, 0xEA},  // ohm sign, drawn as capital omega
        {0x2211, 0xE4},  // n-ary summation, drawn as capital sigma
        {0x2208, 0xEE},  // element of, drawn as small epsilon
        {0x2205, 0xED},  // empty set, drawn as small phi
    };
    for (int code = 0x20; code <= 0xFF; ++code) {
        // The code is also the table index, so the lowest matching code wins. Code 0x7F is skipped
        // because it is not one of the printable codes this function may return.
        if (code != 0x7F && cp437::TO_UNICODE[code] == character) {
            return static_cast<std::uint8_t>(code);
        }
    }
    // Reached only when no table entry matched, so an alias never overrides an exact one. Greek mu
    // U+03BC, for example, takes the code of the micro sign, 0xE6.
    for (const Alias& alias : ALIASES) {
        if (alias.character == character) {
            return alias.code;
        }
    }
    return std::nullopt;
}

}  // namespace orvanth
