// Key presses and the text they type, merged into single BIOS key words.

#include <gtest/gtest.h>

#include <optional>

#include "pc/KeyTranslator.h"
#include "hosts/window/KeyTextMerger.h"

namespace {

using orvanth::BiosKeyCode;
using orvanth::KeyModifiers;
using orvanth::KeyTextMerger;
using orvanth::KeyTranslator;
using orvanth::PcKey;

// One key press as the window host sees it, through the US table.
struct Press {
    std::optional<BiosKeyCode> code;
    bool textMayReplace;
};

Press press(PcKey key, KeyModifiers modifiers = {}) {
    return {KeyTranslator::translate(key, modifiers),
            KeyTranslator::typesCharacter(key, modifiers)};
}

class KeyTextMergerTest : public testing::Test {
protected:
    KeyTextMerger merger;

    std::optional<BiosKeyCode> pressed(Press p) {
        return merger.keyPressed(p.code, p.textMayReplace);
    }
};

TEST_F(KeyTextMergerTest, TextOfTheUsLayoutGivesTheTableWordOnce) {
    EXPECT_FALSE(pressed(press(PcKey::A)));
    EXPECT_EQ(merger.textTyped(U'a'), (BiosKeyCode{'a', 0x1E}));
    EXPECT_FALSE(merger.flush());
}

TEST_F(KeyTextMergerTest, TextOfAnotherLayoutKeepsTheKeysScanCode) {
    // German layout: the key where the US keyboard has Y types "z".
    EXPECT_FALSE(pressed(press(PcKey::Y)));
    EXPECT_EQ(merger.textTyped(U'z'), (BiosKeyCode{'z', 0x15}));
    // French layout: the digit-2 key types "é", code 0x82 of the PC set.
    EXPECT_FALSE(pressed(press(PcKey::Digit2)));
    EXPECT_EQ(merger.textTyped(U'\u00E9'), (BiosKeyCode{0x82, 0x03}));
    EXPECT_FALSE(merger.flush());
}

TEST_F(KeyTextMergerTest, KeysThatTypeNothingStandAtTheEndOfTheEvents) {
    EXPECT_FALSE(pressed(press(PcKey::Right)));
    EXPECT_EQ(merger.flush(), (BiosKeyCode{0, 0x4D}));
    EXPECT_FALSE(merger.flush());
}

TEST_F(KeyTextMergerTest, AltAndCtrlCombinationsIgnoreTheTextTheDesktopAdds) {
    EXPECT_FALSE(pressed(press(PcKey::F, {.alt = true})));
    EXPECT_FALSE(merger.textTyped(U'f'));
    EXPECT_EQ(merger.flush(), (BiosKeyCode{0, 0x21}));
}

TEST_F(KeyTextMergerTest, ANewKeyPressReleasesTheOneBeforeIt) {
    EXPECT_FALSE(pressed(press(PcKey::Up)));
    EXPECT_EQ(pressed(press(PcKey::Down)), (BiosKeyCode{0, 0x48}));
    EXPECT_EQ(merger.flush(), (BiosKeyCode{0, 0x50}));
}

TEST_F(KeyTextMergerTest, TextWithoutAKeyIsTypedWithScanCodeZero) {
    EXPECT_EQ(merger.textTyped(U'\u00E4'), (BiosKeyCode{0x84, 0}));  // ä from a compose key
    EXPECT_FALSE(merger.textTyped(U'\u20AC'));                       // € is not in the set
}

TEST_F(KeyTextMergerTest, TextThePcCannotShowDropsTheKey) {
    EXPECT_FALSE(pressed(press(PcKey::E)));
    EXPECT_FALSE(merger.textTyped(U'\u20AC'));  // AltGr+E on many layouts
    EXPECT_FALSE(merger.flush());
}

TEST_F(KeyTextMergerTest, AKeyTheUsKeyboardLacksTypesItsText) {
    EXPECT_FALSE(merger.keyPressed(std::nullopt, true));  // the key left of Z on ISO keyboards
    EXPECT_EQ(merger.textTyped(U'<'), (BiosKeyCode{'<', 0}));
    EXPECT_FALSE(merger.flush());
}

TEST_F(KeyTextMergerTest, KeypadDigitsWithNumLockKeepTheKeypadScanCode) {
    EXPECT_FALSE(pressed(press(PcKey::Keypad8, {.numLock = true})));
    EXPECT_EQ(merger.textTyped(U'8'), (BiosKeyCode{'8', 0x48}));
}

}  // namespace
