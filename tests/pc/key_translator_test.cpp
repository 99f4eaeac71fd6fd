// Key presses against the PC BIOS keyboard tables, key by key. Expected words
// are written as the BIOS tables write them: scan code high, ASCII low.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "pc/KeyTranslator.h"
#include "support/ModifierSets.h"

namespace {

using orvanth::BiosKeyCode;
using orvanth::KeyModifiers;
using orvanth::KeyTranslator;
using orvanth::PcKey;

using namespace orvanth::key_cases;

// One row of the tables below. It is an aggregate of plain values and a string literal, so whole
// arrays of rows can be constexpr. A new row needs its four values in this order.
struct KeyCase {
    const char* what;
    PcKey key;
    KeyModifiers modifiers;
    // An int rather than a 16-bit type, so that it can hold NO_CODE as well as a key word. Zero
    // can't mean "no code" here: Ctrl Break expects the real word 0x0000.
    int word;  // 0xSSAA, or NO_CODE
};

// Turns a table word into the form translate returns. NO_CODE has to be caught first, or it would
// be cut into two bytes like a key word. For 0x1E61 the low byte 0x61 ('a') becomes the ASCII half
// and the high byte 0x1E the scan code; the ASCII half comes first in the initializer.
std::optional<BiosKeyCode> expected(int word) {
    if (word == NO_CODE) {
        return std::nullopt;
    }
    return BiosKeyCode{static_cast<std::uint8_t>(word & 0xFF),
                       static_cast<std::uint8_t>(word >> 8)};
}

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of KeyCase. Without it a failing row would be shown as a dump of its bytes.
void PrintTo(const KeyCase& keyCase, std::ostream* out) { *out << keyCase.what; }

// Holds no state: translate is called on the class itself, so each row is checked independently of
// the rows before it.
class BiosKeyTableTest : public testing::TestWithParam<KeyCase> {};

TEST_P(BiosKeyTableTest, GivesTheBiosKeyWord) {
    const KeyCase& keyCase = GetParam();
    const std::optional<BiosKeyCode> actual =
        KeyTranslator::translate(keyCase.key, keyCase.modifiers);
    const std::optional<BiosKeyCode> want = expected(keyCase.word);
    // Has to be an ASSERT: when a key word is wanted but none came, going on would read through an
    // empty optional. It also catches the opposite case, a code given where the table says
    // NO_CODE.
    ASSERT_EQ(actual.has_value(), want.has_value()) << keyCase.what;
    // After the assertion both sides are filled or both are empty, so testing one is enough. A
    // NO_CODE row is finished here.
    if (want) {
        // The halves are compared separately so that a failure tells whether the scan code or the
        // character is wrong.
        EXPECT_EQ(actual->scanCode, want->scanCode) << keyCase.what;
        EXPECT_EQ(actual->ascii, want->ascii) << keyCase.what;
    }
}

// clang-format off
constexpr KeyCase LETTERS[] = {
    {"a",                  PcKey::A, PLAIN,      0x1E61},
    {"Shift A",            PcKey::A, SHIFT,      0x1E41},
    {"Caps Lock A",        PcKey::A, CAPS,       0x1E41},
    {"Shift Caps Lock A",  PcKey::A, SHIFT_CAPS, 0x1E61},
    {"Ctrl A is 1",        PcKey::A, CTRL,       0x1E01},
    {"Ctrl C is 3",        PcKey::C, CTRL,       0x2E03},
    {"Ctrl Shift C is 3",  PcKey::C, CTRL_SHIFT, 0x2E03},
    {"Ctrl Z is 26",       PcKey::Z, CTRL,       0x2C1A},
    {"Alt A",              PcKey::A, ALT,        0x1E00},
    {"Alt beats Ctrl",     PcKey::A, CTRL_ALT,   0x1E00},
    {"q",                  PcKey::Q, PLAIN,      0x1071},
    {"Q",                  PcKey::Q, SHIFT,      0x1051},
    {"m",                  PcKey::M, PLAIN,      0x326D},
    {"Alt M",              PcKey::M, ALT,        0x3200},
    {"Caps Lock leaves Ctrl alone", PcKey::F, {.ctrl = true, .capsLock = true}, 0x2106},
};

// Shift and Ctrl change only the low byte, while Alt on the digit row swaps the scan code and
// clears the ASCII half: 1 goes from 0x0231 to 0x7800, and 9, 0, - and = run on as 0x80 to 0x83.
// Where Ctrl has a code it is the low five bits of a character on the key: [ is 0x5B, giving 0x1B,
// and _ is 0x5F, giving 0x1F. Caps Lock leaves the 6 a 6.
constexpr KeyCase DIGITS_AND_PUNCTUATION[] = {
    {"1",                  PcKey::Digit1,       PLAIN, 0x0231},
    {"Shift 1 is !",       PcKey::Digit1,       SHIFT, 0x0221},
    {"Ctrl 1 has no code", PcKey::Digit1,       CTRL,  NO_CODE},
    {"Alt 1",              PcKey::Digit1,       ALT,   0x7800},
    {"Shift 2 is @",       PcKey::Digit2,       SHIFT, 0x0340},
    {"Ctrl 2 is NUL",      PcKey::Digit2,       CTRL,  0x0300},
    {"Ctrl 6 is 30",       PcKey::Digit6,       CTRL,  0x071E},
    {"Caps Lock keeps 6",  PcKey::Digit6,       CAPS,  0x0736},
    {"Alt 9",              PcKey::Digit9,       ALT,   0x8000},
    {"0",                  PcKey::Digit0,       PLAIN, 0x0B30},
    {"Alt 0",              PcKey::Digit0,       ALT,   0x8100},
    {"-",                  PcKey::Minus,        PLAIN, 0x0C2D},
    {"Shift - is _",       PcKey::Minus,        SHIFT, 0x0C5F},
    {"Ctrl - is 31",       PcKey::Minus,        CTRL,  0x0C1F},
    {"Alt -",              PcKey::Minus,        ALT,   0x8200},
    {"Shift = is +",       PcKey::Equals,       SHIFT, 0x0D2B},
    {"Alt =",              PcKey::Equals,       ALT,   0x8300},
    {"Ctrl [ is Escape",   PcKey::LeftBracket,  CTRL,  0x1A1B},
    {"Shift ] is }",       PcKey::RightBracket, SHIFT, 0x1B7D},
    {"Shift ; is :",       PcKey::Semicolon,    SHIFT, 0x273A},
    {"Shift ' is \"",      PcKey::Apostrophe,   SHIFT, 0x2822},
    {"Shift ` is ~",       PcKey::Grave,        SHIFT, 0x297E},
    {"Ctrl \\ is 28",      PcKey::Backslash,    CTRL,  0x2B1C},
    {"Shift , is <",       PcKey::Comma,        SHIFT, 0x333C},
    {".",                  PcKey::Period,       PLAIN, 0x342E},
    {"Shift / is ?",       PcKey::Slash,        SHIFT, 0x353F},
    {"Ctrl / has no code", PcKey::Slash,        CTRL,  NO_CODE},
};

// Ctrl Break and Pause alone must stay distinct: the first yields a key whose two bytes are both
// zero, the second yields no key at all. Shift Tab is told from Tab only by its ASCII half, 0
// instead of 9, since both have scan code 0x0F.
constexpr KeyCase EDITING_KEYS[] = {
    {"Enter",              PcKey::Enter,     PLAIN, 0x1C0D},
    {"Ctrl Enter is 10",   PcKey::Enter,     CTRL,  0x1C0A},
    {"Escape",             PcKey::Escape,    PLAIN, 0x011B},
    {"Shift Escape",       PcKey::Escape,    SHIFT, 0x011B},
    {"Alt Escape",         PcKey::Escape,    ALT,   0x0100},
    {"Backspace",          PcKey::Backspace, PLAIN, 0x0E08},
    {"Ctrl Backspace",     PcKey::Backspace, CTRL,  0x0E7F},
    {"Tab",                PcKey::Tab,       PLAIN, 0x0F09},
    {"Shift Tab",          PcKey::Tab,       SHIFT, 0x0F00},
    {"Space",              PcKey::Space,     PLAIN, 0x3920},
    {"Ctrl Space",         PcKey::Space,     CTRL,  0x3920},
    {"Ctrl Break",         PcKey::Pause,     CTRL,  0x0000},
    {"Pause alone",        PcKey::Pause,     PLAIN, NO_CODE},
};

// The ASCII half is zero in every row, so only the scan code identifies the key. Ctrl and Alt
// select a different one: Up is 0x48, with Ctrl 0x8D, with Alt 0x98. Shift and NumLock leave Up
// unchanged, and with Ctrl and Alt both held Delete gives its Alt word.
constexpr KeyCase CURSOR_BLOCK[] = {
    {"Up",                 PcKey::Up,       PLAIN, 0x4800},
    {"Shift Up",           PcKey::Up,       SHIFT, 0x4800},
    {"NumLock keeps Up",   PcKey::Up,       NUM,   0x4800},
    {"Ctrl Up",            PcKey::Up,       CTRL,  0x8D00},
    {"Alt Up",             PcKey::Up,       ALT,   0x9800},
    {"Down",               PcKey::Down,     PLAIN, 0x5000},
    {"Left",               PcKey::Left,     PLAIN, 0x4B00},
    {"Ctrl Left",          PcKey::Left,     CTRL,  0x7300},
    {"Right",              PcKey::Right,    PLAIN, 0x4D00},
    {"Ctrl Right",         PcKey::Right,    CTRL,  0x7400},
    {"Alt Right",          PcKey::Right,    ALT,   0x9D00},
    {"Home",               PcKey::Home,     PLAIN, 0x4700},
    {"Ctrl Home",          PcKey::Home,     CTRL,  0x7700},
    {"End",                PcKey::End,      PLAIN, 0x4F00},
    {"Ctrl End",           PcKey::End,      CTRL,  0x7500},
    {"Page Up",            PcKey::PageUp,   PLAIN, 0x4900},
    {"Ctrl Page Up",       PcKey::PageUp,   CTRL,  0x8400},
    {"Page Down",          PcKey::PageDown, PLAIN, 0x5100},
    {"Ctrl Page Down",     PcKey::PageDown, CTRL,  0x7600},
    {"Insert",             PcKey::Insert,   PLAIN, 0x5200},
    {"Delete",             PcKey::Delete,   PLAIN, 0x5300},
    {"Alt Delete",         PcKey::Delete,   ALT,   0xA300},
    {"Ctrl Alt Delete",    PcKey::Delete,   CTRL_ALT, 0xA300},
};

// F1 to F10 take ten consecutive scan codes per modifier, starting at 0x3B plain, 0x54 with Shift,
// 0x5E with Ctrl and 0x68 with Alt; Alt F4 is therefore 0x68 + 3 = 0x6B. F11 and F12 lie outside
// those runs, in pairs from 0x85 on, so they can't be computed from the F1 base.
constexpr KeyCase FUNCTION_KEYS[] = {
    {"F1",                 PcKey::F1,  PLAIN, 0x3B00},
    {"Shift F1",           PcKey::F1,  SHIFT, 0x5400},
    {"Ctrl F1",            PcKey::F1,  CTRL,  0x5E00},
    {"Alt F1 (scan 'h')",  PcKey::F1,  ALT,   0x6800},
    {"Alt F4 (scan 'k')",  PcKey::F4,  ALT,   0x6B00},
    {"Alt F6 (scan 'm')",  PcKey::F6,  ALT,   0x6D00},
    {"Alt F9 (scan 'p')",  PcKey::F9,  ALT,   0x7000},
    {"F10",                PcKey::F10, PLAIN, 0x4400},
    {"Shift F10",          PcKey::F10, SHIFT, 0x5D00},
    {"Ctrl F10",           PcKey::F10, CTRL,  0x6700},
    {"Alt F10",            PcKey::F10, ALT,   0x7100},
    {"F11",                PcKey::F11, PLAIN, 0x8500},
    {"Shift F11",          PcKey::F11, SHIFT, 0x8700},
    {"Ctrl F11",           PcKey::F11, CTRL,  0x8900},
    {"Alt F11",            PcKey::F11, ALT,   0x8B00},
    {"F12",                PcKey::F12, PLAIN, 0x8600},
    {"Shift F12",          PcKey::F12, SHIFT, 0x8800},
    {"Ctrl F12",           PcKey::F12, CTRL,  0x8A00},
    {"Alt F12",            PcKey::F12, ALT,   0x8C00},
};

// Shift reverses NumLock for the digit keys: keypad 8 gives 0x4838 with exactly one of the two and
// 0x4800 with both or neither. Ctrl is decided before NumLock, so Ctrl with NumLock on still gives
// 0x8D00. Keypad 5 has no cursor meaning, hence no code when it isn't a digit. Plus and minus keep
// their word under the modifiers listed, and keypad Enter gives the same words as the main Enter.
constexpr KeyCase KEYPAD[] = {
    {"keypad 8, NumLock on",           PcKey::Keypad8, NUM,       0x4838},
    {"keypad 8, NumLock off: Up",      PcKey::Keypad8, PLAIN,     0x4800},
    {"keypad 8, Shift, NumLock off",   PcKey::Keypad8, SHIFT,     0x4838},
    {"keypad 8, Shift, NumLock on",    PcKey::Keypad8, SHIFT_NUM, 0x4800},
    {"keypad 8, Ctrl",                 PcKey::Keypad8, CTRL_NUM,  0x8D00},
    {"keypad 2, NumLock on",           PcKey::Keypad2, NUM,       0x5032},
    {"keypad 2, NumLock off: Down",    PcKey::Keypad2, PLAIN,     0x5000},
    {"keypad 4, NumLock on",           PcKey::Keypad4, NUM,       0x4B34},
    {"keypad 4, NumLock off: Left",    PcKey::Keypad4, PLAIN,     0x4B00},
    {"keypad 6, NumLock on",           PcKey::Keypad6, NUM,       0x4D36},
    {"keypad 6, NumLock off: Right",   PcKey::Keypad6, PLAIN,     0x4D00},
    {"keypad 5, NumLock on",           PcKey::Keypad5, NUM,       0x4C35},
    {"keypad 5, NumLock off: no code", PcKey::Keypad5, PLAIN,     NO_CODE},
    {"keypad 5, Shift, NumLock off",   PcKey::Keypad5, SHIFT,     0x4C35},
    {"keypad 5, Ctrl",                 PcKey::Keypad5, CTRL,      0x8F00},
    {"keypad 7, NumLock off: Home",    PcKey::Keypad7, PLAIN,     0x4700},
    {"keypad 7, NumLock on",           PcKey::Keypad7, NUM,       0x4737},
    {"keypad 9, NumLock off: Page Up", PcKey::Keypad9, PLAIN,     0x4900},
    {"keypad 1, NumLock off: End",     PcKey::Keypad1, PLAIN,     0x4F00},
    {"keypad 3, NumLock on",           PcKey::Keypad3, NUM,       0x5133},
    {"keypad 0, NumLock off: Insert",  PcKey::Keypad0, PLAIN,     0x5200},
    {"keypad 0, NumLock on",           PcKey::Keypad0, NUM,       0x5230},
    {"keypad ., NumLock off: Delete",  PcKey::KeypadPeriod, PLAIN, 0x5300},
    {"keypad ., NumLock on",           PcKey::KeypadPeriod, NUM,   0x532E},
    {"Alt keypad 1 gives nothing",     PcKey::Keypad1, ALT_NUM,   NO_CODE},
    {"keypad +",                       PcKey::KeypadPlus,  PLAIN,    0x4E2B},
    {"keypad +, NumLock on",           PcKey::KeypadPlus,  NUM,      0x4E2B},
    {"keypad +, Shift",                PcKey::KeypadPlus,  SHIFT,    0x4E2B},
    {"keypad +, Ctrl",                 PcKey::KeypadPlus,  CTRL,     0x4E2B},
    {"keypad +, Alt",                  PcKey::KeypadPlus,  ALT,      0x4E2B},
    {"keypad -",                       PcKey::KeypadMinus, PLAIN,    0x4A2D},
    {"keypad -, NumLock on",           PcKey::KeypadMinus, NUM,      0x4A2D},
    {"keypad -, Ctrl Alt",             PcKey::KeypadMinus, CTRL_ALT, 0x4A2D},
    {"keypad *",                       PcKey::KeypadMultiply, PLAIN, 0x372A},
    {"keypad /",                       PcKey::KeypadDivide,   PLAIN, 0x352F},
    {"keypad Enter",                   PcKey::KeypadEnter,    PLAIN, 0x1C0D},
    {"keypad Enter, Ctrl",             PcKey::KeypadEnter,    CTRL,  0x1C0A},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Letters, BiosKeyTableTest, testing::ValuesIn(LETTERS));
// No name generator is passed, so GoogleTest numbers the rows from 0:
// DigitsAndPunctuation/BiosKeyTableTest.GivesTheBiosKeyWord/2 is "Ctrl 1 has no code". Inserting a
// row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(DigitsAndPunctuation, BiosKeyTableTest,
                         testing::ValuesIn(DIGITS_AND_PUNCTUATION));
INSTANTIATE_TEST_SUITE_P(EditingKeys, BiosKeyTableTest, testing::ValuesIn(EDITING_KEYS));
INSTANTIATE_TEST_SUITE_P(CursorBlock, BiosKeyTableTest, testing::ValuesIn(CURSOR_BLOCK));
INSTANTIATE_TEST_SUITE_P(FunctionKeys, BiosKeyTableTest, testing::ValuesIn(FUNCTION_KEYS));
// A table is run only through a line like these; rows in a new array are not tested until it is
// instantiated too.
INSTANTIATE_TEST_SUITE_P(Keypad, BiosKeyTableTest, testing::ValuesIn(KEYPAD));

// Every letter key's Ctrl code is its position in the alphabet and its scan
// code is the same with and without Shift.
TEST(BiosKeyTable, CtrlLetterIsItsPlaceInTheAlphabet) {
    for (int letter = 0; letter < 26; ++letter) {
        // Relies on PcKey listing A to Z consecutively in alphabetical order. For letter 2 the key
        // is C, and the checks below expect 'c', 'C' and 3.
        const auto key = static_cast<PcKey>(static_cast<int>(PcKey::A) + letter);
        const auto plain = KeyTranslator::translate(key, PLAIN);
        const auto shifted = KeyTranslator::translate(key, SHIFT);
        const auto ctrl = KeyTranslator::translate(key, CTRL);
        // All three are dereferenced below, so a missing code has to end the test here.
        ASSERT_TRUE(plain && shifted && ctrl);
        EXPECT_EQ(plain->ascii, 'a' + letter);
        EXPECT_EQ(shifted->ascii, 'A' + letter);
        EXPECT_EQ(ctrl->ascii, 1 + letter);
        // Only equality is checked, because scan codes follow the keyboard layout, not the
        // alphabet: A is 0x1E but C is 0x2E. Exact values are in LETTERS.
        EXPECT_EQ(plain->scanCode, shifted->scanCode);
        EXPECT_EQ(plain->scanCode, ctrl->scanCode);
    }
}

// With NumLock off the keypad's digits are the grey cursor keys, code for code.
TEST(BiosKeyTable, KeypadWithoutNumLockIsTheCursorBlock) {
    struct Twin {
        PcKey keypad, grey;
    };
    // Keypad 5 is left out because no grey key matches it, and so are the operator keys and Enter,
    // which NumLock doesn't turn into cursor keys.
    constexpr Twin TWINS[] = {
        {PcKey::Keypad8, PcKey::Up},     {PcKey::Keypad2, PcKey::Down},
        {PcKey::Keypad4, PcKey::Left},   {PcKey::Keypad6, PcKey::Right},
        {PcKey::Keypad7, PcKey::Home},   {PcKey::Keypad1, PcKey::End},
        {PcKey::Keypad9, PcKey::PageUp}, {PcKey::Keypad3, PcKey::PageDown},
        {PcKey::Keypad0, PcKey::Insert}, {PcKey::KeypadPeriod, PcKey::Delete},
    };
    for (const Twin& twin : TWINS) {
        // Alt can't join this list: Alt Up has the word 0x9800, while Alt with a keypad digit
        // gives no code.
        for (const KeyModifiers held : {PLAIN, CTRL}) {
            // Compares whole optionals, so two empty results would count as equal too. The plain
            // words of all ten grey keys are fixed in CURSOR_BLOCK.
            EXPECT_EQ(KeyTranslator::translate(twin.keypad, held),
                      KeyTranslator::translate(twin.grey, held));
        }
    }
}

TEST(BiosKeyTable, TypesCharacterOnlyForPrintableCodes) {
    EXPECT_TRUE(KeyTranslator::typesCharacter(PcKey::A, PLAIN));
    EXPECT_TRUE(KeyTranslator::typesCharacter(PcKey::Space, PLAIN));
    EXPECT_TRUE(KeyTranslator::typesCharacter(PcKey::Keypad8, NUM));
    // The same key as the line above, but without NumLock it is Up, whose ASCII half is zero.
    EXPECT_FALSE(KeyTranslator::typesCharacter(PcKey::Keypad8, PLAIN));
    // Having a code isn't enough: Ctrl A yields 0x1E01, and character 1 is a control code. Enter
    // and Escape below fail for the same reason, with 13 and 27.
    EXPECT_FALSE(KeyTranslator::typesCharacter(PcKey::A, CTRL));
    EXPECT_FALSE(KeyTranslator::typesCharacter(PcKey::A, ALT));
    EXPECT_FALSE(KeyTranslator::typesCharacter(PcKey::Enter, PLAIN));
    EXPECT_FALSE(KeyTranslator::typesCharacter(PcKey::Escape, PLAIN));
    // This key has no code at all without NumLock, so the answer must be false for an empty
    // translation as well.
    EXPECT_FALSE(KeyTranslator::typesCharacter(PcKey::Keypad5, PLAIN));
}

// Checks keyTyping as the inverse of translate. The short table fixes which key is chosen where
// several could type the character; the loop after it then covers all 256 byte values.
TEST(BiosKeyTable, EveryPrintableCharacterIsTypedByOneKeyOfTheMainBlock) {
    struct Case {
        char character;
        PcKey key;
        bool shift;
    };
    // clang-format off
    constexpr Case CASES[] = {
        {'a', PcKey::A,      false},
        {'A', PcKey::A,      true},
        {' ', PcKey::Space,  false},  // the same with Shift: the key alone
        {'0', PcKey::Digit0, false},
        {'5', PcKey::Digit5, false},  // not the keypad's 5
        {'+', PcKey::Equals, true},   // not the keypad's +
        {'*', PcKey::Digit8, true},   // not the keypad's *
        {'/', PcKey::Slash,  false},  // not the keypad's /
        {'.', PcKey::Period, false},
        {'~', PcKey::Grave,  true},
    };
    // clang-format on
    for (const Case& c : CASES) {
        const auto typing = KeyTranslator::keyTyping(static_cast<std::uint8_t>(c.character));
        ASSERT_TRUE(typing) << c.character;
        EXPECT_EQ(typing->key, c.key) << c.character;
        EXPECT_EQ(typing->shift, c.shift) << c.character;
    }
    // The counter is an int because a std::uint8_t would wrap to 0 after 255 and the loop would
    // never end.
    for (int character = 0; character < 256; ++character) {
        const auto typing = KeyTranslator::keyTyping(static_cast<std::uint8_t>(character));
        // Just the 95 codes from 0x20 to 0x7E may have a key; 0x7F and the upper half of the
        // character set must give none.
        if (character < 0x20 || character > 0x7E) {
            EXPECT_FALSE(typing) << character;
            continue;
        }
        ASSERT_TRUE(typing) << character;
        // The round trip below can't catch a keypad key, since keypad + also translates to '+'.
        // This line does, and it depends on PcKey declaring the main block before Up and the
        // keypad after it.
        EXPECT_LT(typing->key, PcKey::Up) << character << ": not a key of the main block";
        // Only Shift is passed on. For '!' the key is Digit1 with Shift, which translates to
        // 0x0221, and its low byte 0x21 is '!' again.
        const auto code = KeyTranslator::translate(typing->key, {.shift = typing->shift});
        ASSERT_TRUE(code) << character;
        EXPECT_EQ(code->ascii, character);
    }
}

// The mapping isn't one to one: U+00DF and U+03B2 both give 0xE1, so a code can't always be turned
// back into the character typed. Results in the control range are refused even where the PC set
// has a picture for them.
TEST(CodePage437, MapsTypedCharactersToPcCodes) {
    struct Case {
        char32_t character;
        int code;  // or NO_CODE
    };
    // clang-format off
    constexpr Case CASES[] = {
        {U'A',      0x41},
        {U'~',      0x7E},
        {U' ',      0x20},
        {U'\u00E9', 0x82},     // é
        {U'\u00C7', 0x80},     // Ç
        {U'\u00A5', 0x9D},     // ¥
        {U'\u2588', 0xDB},     // █
        {U'\u2550', 0xCD},     // ═
        {U'\u00A0', 0xFF},     // no-break space
        {U'\u00DF', 0xE1},     // ß
        {U'\u03B2', 0xE1},     // β, drawn as ß
        {U'\u2665', NO_CODE},  // ♥ is code 3, a control code: never typed as such
        {U'\u2302', NO_CODE},  // ⌂ is code 127, Delete
        {U'\u20AC', NO_CODE},  // € is not in the set
        {U'\0',     NO_CODE},
        {U'\n',     NO_CODE},
    };
    // clang-format on
    for (const Case& c : CASES) {
        const std::optional<std::uint8_t> code = KeyTranslator::toCodePage437(c.character);
        if (c.code == NO_CODE) {
            // The cast makes the message show the code point as a hexadecimal number; a char32_t
            // can't be written to a narrow stream in C++20.
            EXPECT_FALSE(code) << "U+" << std::hex << static_cast<unsigned>(c.character);
        } else {
            ASSERT_TRUE(code) << "U+" << std::hex << static_cast<unsigned>(c.character);
            EXPECT_EQ(*code, c.code);
        }
    }
}

}  // namespace
