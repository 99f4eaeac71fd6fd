// The hosts' key policy: a key press, the shift keys held and what the
// user's layout typed, against the key word it puts into the PC's keyboard
// buffer, or the Pause key that holds the program. Words are written as the BIOS writes them: scan
// code high, ASCII low. Then the order of events of a host that reports a key and its text apart (a
// desktop window).

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "hosts/common/KeyPolicy.h"
#include "support/ModifierSets.h"

namespace {

using orvanth::BiosKeyCode;
using orvanth::HostKeyPress;
using orvanth::KeyModifiers;
using orvanth::KeyPolicy;
using orvanth::KeyStroke;
using orvanth::KeyTextPairing;
using orvanth::PcKey;

using namespace orvanth::key_cases;

constexpr std::optional<PcKey> NO_KEY;  // a key the US PC keyboard lacks
constexpr char32_t NOTHING = 0;         // the key typed no character
constexpr char32_t DEAD = 0xFFFFFFFF;   // a dead key

struct PressCase {
    const char* what;
    std::optional<PcKey> key;
    char32_t typed;  // a character, NOTHING or DEAD
    KeyModifiers modifiers;
    bool altGraph;
    int word;  // 0xSSAA, NO_CODE or PAUSE
};

void PrintTo(const PressCase& pressCase, std::ostream* out) { *out << pressCase.what; }

HostKeyPress pressOf(const PressCase& c) {
    HostKeyPress press{.key = c.key, .modifiers = c.modifiers, .altGraph = c.altGraph};
    if (c.typed == DEAD) {
        press.dead = true;
    } else if (c.typed != NOTHING) {
        press.typed = c.typed;
    }
    return press;
}

void expectWord(std::optional<KeyStroke> actual, int word, const char* what) {
    if (word == NO_CODE) {
        EXPECT_FALSE(actual.has_value()) << what;
        return;
    }
    ASSERT_TRUE(actual.has_value()) << what;
    EXPECT_EQ(actual->pause, word == PAUSE) << what;
    if (word != PAUSE) {
        EXPECT_EQ(actual->word.scanCode, word >> 8) << what;
        EXPECT_EQ(actual->word.ascii, word & 0xFF) << what;
    }
}

class KeyPolicyTest : public testing::TestWithParam<PressCase> {};

TEST_P(KeyPolicyTest, GivesTheKeyWord) {
    expectWord(KeyPolicy::strokeFor(pressOf(GetParam())), GetParam().word, GetParam().what);
}

// The same press reported as a key and then its text, as a desktop does.
TEST_P(KeyPolicyTest, GivesTheSameWordFromAKeyAndItsTextApart) {
    const PressCase& c = GetParam();
    if (c.typed == DEAD || !c.key) {
        return;  // no key event of its own, or a desktop shows no dead key
    }
    KeyTextPairing pairing;
    HostKeyPress press = pressOf(c);
    press.typed.reset();
    EXPECT_FALSE(pairing.keyPressed(press));
    if (c.typed != NOTHING) {
        expectWord(pairing.textTyped(c.typed), c.word, c.what);
        EXPECT_FALSE(pairing.flush()) << c.what << ": the key gave its word twice";
    } else {
        expectWord(pairing.flush(), c.word, c.what);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Presses, KeyPolicyTest, testing::Values(
    // The program's own keys.
    PressCase{"q quits",                      PcKey::Q,          U'q',    PLAIN, false, 0x1071},
    PressCase{"Q quits",                      PcKey::Q,          U'Q',    SHIFT, false, 0x1051},
    PressCase{"Escape quits",                 PcKey::Escape,     NOTHING, PLAIN, false, 0x011B},
    PressCase{"right arrow turns",            PcKey::Right,      NOTHING, PLAIN, false, 0x4D00},
    PressCase{"up arrow pitches",             PcKey::Up,         NOTHING, PLAIN, false, 0x4800},
    PressCase{"keypad + drifts",              PcKey::KeypadPlus, U'+',    NUM,   false, 0x4E2B},
    PressCase{"keypad - drifts",              PcKey::KeypadMinus, U'-',   NUM,   false, 0x4A2D},
    // Keys a desktop or browser would otherwise act on.
    PressCase{"Alt+Left is the PC's",         PcKey::Left,       NOTHING, ALT,   false, 0x9B00},
    PressCase{"Backspace",                    PcKey::Backspace,  NOTHING, PLAIN, false, 0x0E08},
    PressCase{"Tab",                          PcKey::Tab,        NOTHING, PLAIN, false, 0x0F09},
    PressCase{"Shift+Tab",                    PcKey::Tab,        NOTHING, SHIFT, false, 0x0F00},
    PressCase{"F1",                           PcKey::F1,         NOTHING, PLAIN, false, 0x3B00},
    PressCase{"F5",                           PcKey::F5,         NOTHING, PLAIN, false, 0x3F00},
    PressCase{"F12",                          PcKey::F12,        NOTHING, PLAIN, false, 0x8600},
    PressCase{"Enter",                        PcKey::Enter,      NOTHING, PLAIN, false, 0x1C0D},
    PressCase{"Ctrl+C is character 3",        PcKey::C,          U'c',    CTRL,  false, 0x2E03},
    PressCase{"Ctrl+Pause is Ctrl-Break",     PcKey::Pause,      NOTHING, CTRL,  false, 0x0000},
    // The Pause key holds the program, and so does Ctrl+Num Lock.
    PressCase{"Pause",                        PcKey::Pause,      NOTHING, PLAIN, false, PAUSE},
    PressCase{"Shift+Pause",                  PcKey::Pause,      NOTHING, SHIFT, false, PAUSE},
    PressCase{"Ctrl+Num Lock",                PcKey::NumLock,    NOTHING, CTRL,  false, PAUSE},
    PressCase{"Num Lock alone stores nothing", PcKey::NumLock,   NOTHING, PLAIN, false, NO_CODE},
    // The keypad with NumLock on, off, and on a system that cannot tell.
    PressCase{"keypad 4, NumLock on",         PcKey::Keypad4,    U'4',    NUM,   false, 0x4B34},
    PressCase{"keypad 8, NumLock on",         PcKey::Keypad8,    U'8',    NUM,   false, 0x4838},
    PressCase{"keypad 4, NumLock off",        PcKey::Keypad4,    NOTHING, PLAIN, false, 0x4B00},
    PressCase{"keypad 4, Shift and NumLock",  PcKey::Keypad4,    NOTHING, SHIFT_NUM, false, 0x4B00},
    PressCase{"keypad 4 typing a digit, NumLock not reported",
                                              PcKey::Keypad4,    U'4',    PLAIN, false, 0x4B34},
    PressCase{"keypad 5, NumLock on",         PcKey::Keypad5,    U'5',    NUM,   false, 0x4C35},
    PressCase{"keypad 5, NumLock off",        PcKey::Keypad5,    NOTHING, PLAIN, false, NO_CODE},
    // Other layouts type what their keys show, with the physical scan code.
    PressCase{"German z on the US Y key",     PcKey::Y,          U'z',    PLAIN, false, 0x157A},
    PressCase{"French a on the US Q key",     PcKey::Q,          U'a',    PLAIN, false, 0x1061},
    PressCase{"French e acute on digit 2",    PcKey::Digit2,     U'\u00E9', PLAIN, false, 0x0382},
    PressCase{"Caps Lock as the layout typed", PcKey::A,         U'A',    CAPS,  false, 0x1E41},
    PressCase{"AltGr+Q types @",              PcKey::Q,          U'@',    CTRL_ALT, true, 0x1040},
    PressCase{"AltGr+E types no PC character", PcKey::E,         U'\u20AC', CTRL_ALT, true, NO_CODE},
    PressCase{"Alt+Q stays Alt+Q",            PcKey::Q,          U'q',    ALT,   false, 0x1000},
    PressCase{"a dead key waits",             PcKey::LeftBracket, DEAD,   PLAIN, false, NO_CODE},
    // Another script: the letters the PC cannot show still fly the craft.
    PressCase{"Cyrillic short i on the Q key", PcKey::Q,         U'\u0439', PLAIN, false, 0x1071},
    PressCase{"euro sign on the E key",       PcKey::E,          U'\u20AC', PLAIN, false, 0x1265},
    // Keys the PC has no counterpart for, and text with no key behind it.
    PressCase{"the ISO key types its character", NO_KEY,         U'<',    PLAIN, false, 0x003C},
    PressCase{"a composed a umlaut",          NO_KEY,            U'\u00E4', PLAIN, false, 0x0084},
    PressCase{"a composed euro sign",         NO_KEY,            U'\u20AC', PLAIN, false, NO_CODE},
    PressCase{"Shift alone",                  NO_KEY,            NOTHING, SHIFT, false, NO_CODE},
    PressCase{"Ctrl on an unknown key",       NO_KEY,            U'<',    CTRL,  false, NO_CODE}));
// clang-format on

TEST(KeyTextPairing, ANewKeyPressReleasesTheOneBeforeIt) {
    KeyTextPairing pairing;
    EXPECT_FALSE(pairing.keyPressed({.key = PcKey::Up}));
    expectWord(pairing.keyPressed({.key = PcKey::Down}), 0x4800, "up, released by down");
    expectWord(pairing.flush(), 0x5000, "down");
    EXPECT_FALSE(pairing.flush());
}

TEST(KeyTextPairing, TextBeyondTheFirstCharacterStandsAlone) {
    // An input method committing two characters after one key.
    KeyTextPairing pairing;
    EXPECT_FALSE(pairing.keyPressed({.key = PcKey::A}));
    expectWord(pairing.textTyped(U'\u00E4'), 0x1E84, "the key's own character");
    expectWord(pairing.textTyped(U'b'), 0x0062, "the second character, no key");
    EXPECT_FALSE(pairing.flush());
}

TEST(KeyTextPairing, ThePressWaitsForItsTextWithoutItsOwnWord) {
    // The press is reported before its text: were its US word given at once,
    // a German z would arrive as y and then z.
    KeyTextPairing pairing;
    EXPECT_FALSE(pairing.keyPressed({.key = PcKey::Y, .typed = U'y'}));
    expectWord(pairing.textTyped(U'z'), 0x157A, "z on the Y key");
}

}  // namespace
