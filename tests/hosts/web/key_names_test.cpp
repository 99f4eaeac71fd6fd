// Key presses as a browser page names them (KeyboardEvent.code and .key):
// the page's part of the key policy is only reading those names.

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "hosts/web/BrowserKeyCodes.h"
#include "hosts/web/BrowserKeyPress.h"
#include "support/ModifierSets.h"

namespace {

using orvanth::BiosKeyCode;
using orvanth::BrowserKeyPress;
using orvanth::PcKey;

using namespace orvanth::key_cases;

struct NameCase {
    const char* code;
    const char* key;
    orvanth::KeyModifiers modifiers;
    // Scan code in the high byte, character in the low one: 0x1071 is scan code 0x10 with 'q'
    // (0x71). Zero is a real word here, expected for Ctrl+Pause, so the two markers must be values
    // that no key word takes.
    int word;  // 0xSSAA, NO_CODE or PAUSE
};

TEST(BrowserKeyPress, ReadsTheBrowsersNames) {
    // clang-format off
    const NameCase cases[] = {
        {"KeyQ",          "q",          PLAIN, 0x1071},  // a character
        {"Digit2",        "\u00E9",     PLAIN, 0x0382},  // a character of two UTF-8 bytes
        {"ArrowRight",    "ArrowRight", PLAIN, 0x4D00},  // a key name is no character
        {"Numpad5",       "Clear",      PLAIN, NO_CODE},
        {"Pause",         "Cancel",     CTRL,  0x0000},
        {"Pause",         "Pause",      PLAIN, PAUSE},
        {"NumLock",       "NumLock",    CTRL,  PAUSE},
        {"BracketLeft",   "Dead",       PLAIN, NO_CODE},  // a dead key
        {"IntlBackslash", "<",          PLAIN, 0x003C},  // no PC key at this place
        {"MetaLeft",      "Meta",       PLAIN, NO_CODE},
        {"KeyQ",          "\xC3",       PLAIN, 0x1071},  // cut UTF-8 types nothing
    };
    // clang-format on
    for (const NameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " / " << c.key);
        // The press is built field by field rather than from modifier bits, so a failure here lies
        // in reading the names or in the key policy, not in the unpacking tested below.
        const std::optional<orvanth::KeyStroke> stroke =
            orvanth::strokeFor(BrowserKeyPress{c.code, c.key, c.modifiers, false});
        // A row without a key ends here, since the checks below read the stroke.
        if (c.word == NO_CODE) {
            EXPECT_FALSE(stroke.has_value());
            continue;
        }
        ASSERT_TRUE(stroke.has_value());
        EXPECT_EQ(stroke->pause, c.word == PAUSE);
        // PAUSE is a marker and not a key word, so its bytes are not compared.
        if (c.word != PAUSE) {
            // For 0x0382 this expects scan code 0x03, then character 0x82, which is e acute in
            // code page 437: the two UTF-8 bytes have become one character.
            EXPECT_EQ(stroke->word.scanCode, c.word >> 8);
            EXPECT_EQ(stroke->word.ascii, c.word & 0xFF);
        }
    }
}

TEST(BrowserKeyPress, UnpacksThePagesModifierBits) {
    using Bit = BrowserKeyPress::ModifierBit;
    struct BitsCase {
        int bits;
        orvanth::KeyModifiers modifiers;
        bool altGraph;
    };
    const BitsCase cases[] = {
        {0, PLAIN, false},
        {Bit::SHIFT, SHIFT, false},
        {Bit::CTRL | Bit::ALT, CTRL_ALT, false},
        {Bit::CAPS_LOCK, CAPS, false},
        {Bit::NUM_LOCK | Bit::SHIFT, SHIFT_NUM, false},
        {Bit::ALT_GRAPH | Bit::CTRL | Bit::ALT, CTRL_ALT, true},  // AltGr as Ctrl+Alt too
        {Bit::SHIFT | Bit::CTRL | Bit::ALT | Bit::CAPS_LOCK | Bit::NUM_LOCK | Bit::ALT_GRAPH,
         orvanth::KeyModifiers{true, true, true, true, true}, true},
    };
    for (const BitsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "bits " << c.bits);
        // The flags are compared one by one, so a failure shows which of them is wrong. AltGr sets
        // altGraph and leaves Ctrl and Alt as the page sent them.
        const BrowserKeyPress press = BrowserKeyPress::of("KeyA", "a", c.bits);
        EXPECT_EQ(press.code, "KeyA");
        EXPECT_EQ(press.key, "a");
        EXPECT_EQ(press.modifiers.shift, c.modifiers.shift);
        EXPECT_EQ(press.modifiers.ctrl, c.modifiers.ctrl);
        EXPECT_EQ(press.modifiers.alt, c.modifiers.alt);
        EXPECT_EQ(press.modifiers.capsLock, c.modifiers.capsLock);
        EXPECT_EQ(press.modifiers.numLock, c.modifiers.numLock);
        EXPECT_EQ(press.altGraph, c.altGraph);
    }
}

TEST(BrowserKeyCodes, NameEveryPcKeyExactlyOnce) {
    std::map<PcKey, int> named;
    for (const orvanth::BrowserKeyCode& entry : orvanth::browserKeyCodes()) {
        ++named[entry.key];
    }
    // Looking up a key that the table lacks adds it with a count of 0, so a missing key fails just
    // as one named twice does. The loop takes PcKey's values to run from 0 up to COUNT without
    // gaps.
    for (int key = 0; key < static_cast<int>(PcKey::COUNT); ++key) {
        EXPECT_EQ(named[static_cast<PcKey>(key)], 1) << "PcKey " << key;
    }
}

}  // namespace
