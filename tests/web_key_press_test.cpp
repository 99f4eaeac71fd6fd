// Key presses as a browser page reports them (KeyboardEvent.code, .key and
// the shift keys), against the key words they put into the PC's keyboard
// buffer. Words are written as the BIOS writes them: scan code high, ASCII low.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>

#include "keys_ModifierSets.h"
#include "hosts/web/BrowserKeyCodes.h"
#include "hosts/web/BrowserKeyPress.h"

namespace {

using orvanth::BiosKeyCode;
using orvanth::BrowserKeyPress;
using orvanth::KeyModifiers;
using orvanth::PcKey;

using namespace orvanth::key_cases;

// One key press and the word expected for it. The two halves come from different places: German z
// on KeyY is 0x157A, scan code 0x15 from the physical key in code and 0x7A from the character in
// key.
struct PressCase {
    const char* what;
    const char* code;
    // Either the text typed or a name such as ArrowLeft. On the keypad it settles what NumLock
    // leaves open: Numpad4 with key 4 gives 0x4B34 even when NumLock is not reported, and with
    // ArrowLeft gives 0x4B00 even when it is.
    const char* key;
    KeyModifiers modifiers;
    // AltGr arrives as Ctrl and Alt together, so the modifiers alone cannot tell it from a
    // shortcut. With this set, AltGr+Q gives the typed @, 0x1040, whereas plain Alt+Q gives 0x1000
    // with no character.
    bool altGraph;
    // Zero cannot stand for no key, because 0x0000 is the word for Ctrl-Break; NO_CODE has to
    // differ from every word in the table.
    int word;  // 0xSSAA, or NO_CODE
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PressCase. Without it a failing case would be printed as raw bytes instead of by its
// description.
void PrintTo(const PressCase& pressCase, std::ostream* out) { *out << pressCase.what; }

class BrowserKeyPressTest : public testing::TestWithParam<PressCase> {};

TEST_P(BrowserKeyPressTest, GivesTheKeyWord) {
    const PressCase& c = GetParam();
    const std::optional<BiosKeyCode> actual =
        orvanth::biosKeyFor(BrowserKeyPress{c.code, c.key, c.modifiers, c.altGraph});
    // Leaves early, since NO_CODE is not a key word and has no scan code or character to split
    // off.
    if (c.word == NO_CODE) {
        EXPECT_FALSE(actual.has_value()) << c.what;
        return;
    }
    // An ASSERT, not an EXPECT: the lines below dereference the optional, which must not happen
    // when it is empty.
    ASSERT_TRUE(actual.has_value()) << c.what;
    // The halves are compared separately so that a failure shows which one is wrong. For 0x4D00,
    // the right arrow, they are 0x4D and 0.
    EXPECT_EQ(actual->scanCode, c.word >> 8) << c.what;
    EXPECT_EQ(actual->ascii, c.word & 0xFF) << c.what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Presses, BrowserKeyPressTest, testing::Values(
    // The program's own keys.
    PressCase{"q quits",                      "KeyQ",       "q",          PLAIN, false, 0x1071},
    PressCase{"Q quits",                      "KeyQ",       "Q",          SHIFT, false, 0x1051},
    PressCase{"Escape quits",                 "Escape",     "Escape",     PLAIN, false, 0x011B},
    PressCase{"right arrow turns",            "ArrowRight", "ArrowRight", PLAIN, false, 0x4D00},
    PressCase{"up arrow pitches",             "ArrowUp",    "ArrowUp",    PLAIN, false, 0x4800},
    PressCase{"keypad + drifts",              "NumpadAdd",  "+",          NUM,   false, 0x4E2B},
    PressCase{"keypad - drifts",              "NumpadSubtract", "-",      NUM,   false, 0x4A2D},
    // Keys the browser would otherwise act on.
    PressCase{"Alt+Left is the PC's",         "ArrowLeft",  "ArrowLeft",  ALT,   false, 0x9B00},
    PressCase{"Backspace",                    "Backspace",  "Backspace",  PLAIN, false, 0x0E08},
    PressCase{"Tab",                          "Tab",        "Tab",        PLAIN, false, 0x0F09},
    PressCase{"Shift+Tab",                    "Tab",        "Tab",        SHIFT, false, 0x0F00},
    PressCase{"F1",                           "F1",         "F1",         PLAIN, false, 0x3B00},
    PressCase{"F5",                           "F5",         "F5",         PLAIN, false, 0x3F00},
    PressCase{"F12",                          "F12",        "F12",        PLAIN, false, 0x8600},
    PressCase{"Enter",                        "Enter",      "Enter",      PLAIN, false, 0x1C0D},
    PressCase{"Ctrl+C is character 3",        "KeyC",       "c",          CTRL,  false, 0x2E03},
    PressCase{"Ctrl+Pause is Ctrl-Break",     "Pause",      "Cancel",     CTRL,  false, 0x0000},
    // The keypad with NumLock on, off, and on a system that cannot tell.
    PressCase{"keypad 4, NumLock on",         "Numpad4",    "4",          NUM,   false, 0x4B34},
    PressCase{"keypad 4, NumLock off",        "Numpad4",    "ArrowLeft",  PLAIN, false, 0x4B00},
    PressCase{"keypad 4, Shift and NumLock",  "Numpad4",    "ArrowLeft",  SHIFT_NUM, false, 0x4B00},
    PressCase{"keypad 4 typing a digit, NumLock not reported",
                                              "Numpad4",    "4",          PLAIN, false, 0x4B34},
    PressCase{"keypad 5, NumLock on",         "Numpad5",    "5",          NUM,   false, 0x4C35},
    PressCase{"keypad 5, NumLock off",        "Numpad5",    "Clear",      PLAIN, false, NO_CODE},
    // Other layouts type what their keys show, with the physical scan code.
    PressCase{"German z on the US Y key",     "KeyY",       "z",          PLAIN, false, 0x157A},
    PressCase{"French a on the US Q key",     "KeyQ",       "a",          PLAIN, false, 0x1061},
    PressCase{"French e acute on digit 2",    "Digit2",     "\u00E9",     PLAIN, false, 0x0382},
    PressCase{"Caps Lock as the layout typed", "KeyA",      "A",          CAPS,  false, 0x1E41},
    PressCase{"AltGr+Q types @",              "KeyQ",       "@",          CTRL_ALT, true, 0x1040},
    PressCase{"AltGr+E types no PC character", "KeyE",      "\u20AC",     CTRL_ALT, true, NO_CODE},
    PressCase{"Alt+Q stays Alt+Q",            "KeyQ",       "q",          ALT,   false, 0x1000},
    PressCase{"a dead key waits",             "BracketLeft", "Dead",      PLAIN, false, NO_CODE},
    PressCase{"the ISO key types its character", "IntlBackslash", "<",    PLAIN, false, 0x003C},
    // Keys the PC has no counterpart for.
    PressCase{"Shift alone",                  "ShiftLeft",  "Shift",      SHIFT, false, NO_CODE},
    PressCase{"the Windows key",              "MetaLeft",   "Meta",       PLAIN, false, NO_CODE},
    PressCase{"Ctrl on an unknown key",       "IntlBackslash", "<",       CTRL,  false, NO_CODE}));
// clang-format on

TEST(BrowserKeyCodes, NameEveryPcKeyExactlyOnce) {
    // Counts the table entries for each PC key. A key that no entry names is added with a count of
    // 0 when the loop below looks it up, so a gap fails as 0 and a duplicate as 2 or more.
    std::map<PcKey, int> named;
    for (const orvanth::BrowserKeyCode& entry : orvanth::BROWSER_KEY_CODES) {
        ++named[entry.key];
    }
    // Relies on PcKey running from 0 without gaps, with COUNT after the last key. A key added
    // before COUNT fails here until the table names it.
    for (int key = 0; key < static_cast<int>(PcKey::COUNT); ++key) {
        EXPECT_EQ(named[static_cast<PcKey>(key)], 1) << "PcKey " << key;
    }
}

// The browser's key value holds either a typed character or a key's name, and the count of
// characters, not bytes, separates them: U+1F600 takes four bytes and is still one character,
// while ArrowLeft is none.
TEST(SingleCharacter, TakesOneUtf8CharacterAndNothingElse) {
    EXPECT_EQ(orvanth::singleCharacter("q"), U'q');
    EXPECT_EQ(orvanth::singleCharacter("\u00E9"), U'\u00E9');
    EXPECT_EQ(orvanth::singleCharacter("\u20AC"), U'\u20AC');
    EXPECT_EQ(orvanth::singleCharacter("\U0001F600"), U'\U0001F600');
    EXPECT_EQ(orvanth::singleCharacter(""), std::nullopt);
    EXPECT_EQ(orvanth::singleCharacter("ArrowLeft"), std::nullopt);
    // Malformed text gives nothing at all, not a replacement character. In the next case the byte
    // after the lead is an opening parenthesis, 0x28, which lacks the high bits 10 of a
    // continuation byte.
    EXPECT_EQ(orvanth::singleCharacter("\xC3"), std::nullopt);   // cut short
    EXPECT_EQ(orvanth::singleCharacter("\xC3("), std::nullopt);  // not a continuation
    EXPECT_EQ(orvanth::singleCharacter("\x80"), std::nullopt);   // no lead byte
}

}  // namespace
