// The BIOS keyboard buffer and the two keyboard services the program uses:
// the blocking read at the start-up prompt and the poll of the frame loop.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "CaseName.h"
#include "pc/EmulatedPc.h"

namespace orvanth {
namespace {

constexpr std::uint8_t NEXT_KEY = 'z';

struct KeyCase {
    const char* what;
    std::uint8_t ascii, scanCode;  // the word the keyboard interrupt stores
    std::optional<std::uint8_t> read;
    KeyResult poll;
};

const KeyCase KEY_CASES[] = {
    {"letter", 'a', 0x1E, 'a', KeyResult::character('a')},
    {"Escape", 27, 0x01, 27, KeyResult::character(27)},
    {"Enter", 13, 0x1C, 13, KeyResult::character(13)},
    {"Ctrl C", 3, 0x2E, 3, KeyResult::character(3)},
    {"up arrow", 0, 72, 0, KeyResult::extended(72)},
    {"grey up arrow", 0xE0, 72, 0, KeyResult::extended(72)},
    {"Alt F1", 0, 104, 0, KeyResult::extended(104)},
    {"Ctrl Break", 0, 0, 0, KeyResult::none()},
    {"character E0 typed on the keypad", 0xE0, 0, 0xE0, KeyResult::character(0xE0)},
};

class KeyWord : public ::testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(pc.pushKey(GetParam().ascii, GetParam().scanCode));
        ASSERT_TRUE(pc.pushKey(NEXT_KEY, 0x2C));
    }

    EmulatedPc pc;
};

// The read takes one word whatever it holds: the next read gives the next
// key, never a left-over scan code.
TEST_P(KeyWord, ReadGivesOneCharacter) {
    EXPECT_EQ(pc.platform().readKey(), GetParam().read);
    EXPECT_EQ(pc.platform().readKey(), NEXT_KEY);
    EXPECT_EQ(pc.platform().readKey(), std::nullopt);
}

TEST_P(KeyWord, PollGivesTheCharacterOrNulAndScanCode) {
    EXPECT_EQ(pc.platform().pollKey(), GetParam().poll);
    EXPECT_EQ(pc.keysWaiting(), 1);
    EXPECT_EQ(pc.platform().pollKey(), KeyResult::character(NEXT_KEY));
    EXPECT_TRUE(pc.platform().pollKey().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyWord, ::testing::ValuesIn(KEY_CASES), caseName<KeyCase>);

TEST(Keyboard, NothingWaitingGivesNothing) {
    EmulatedPc pc;
    EXPECT_EQ(pc.platform().readKey(), std::nullopt);
    EXPECT_TRUE(pc.platform().pollKey().empty());
    EXPECT_EQ(pc.keysWaiting(), 0);
}

TEST(Keyboard, FullBufferDropsTheKeyAndBeeps) {
    EmulatedPc pc;
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(pc.pushKey(static_cast<std::uint8_t>('a' + i), 0)) << "key " << i;
    }
    EXPECT_EQ(pc.takeBeeps(), 0);
    EXPECT_FALSE(pc.pushKey('!', 0));
    EXPECT_EQ(pc.takeBeeps(), 1);
    EXPECT_EQ(pc.keysWaiting(), 15);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(pc.platform().readKey(), 'a' + i);
    }
    EXPECT_EQ(pc.platform().readKey(), std::nullopt);
}

TEST(Keyboard, KeysComeOutInOrderAcrossTheEndOfTheRing) {
    EmulatedPc pc;
    const auto letter = [](int i) { return static_cast<std::uint8_t>('a' + i % 26); };
    int pushed = 0;
    // About ten keys wait while 100 pass through, so the ring wraps many times.
    for (int taken = 0; taken < 100; ++taken) {
        while (pushed < 100 && pc.keysWaiting() < 10) {
            ASSERT_TRUE(pc.pushKey(letter(pushed), 0));
            ++pushed;
        }
        ASSERT_EQ(pc.platform().pollKey(), KeyResult::character(letter(taken))) << "key " << taken;
    }
}

TEST(Keyboard, RoomForOneMoreAfterATake) {
    EmulatedPc pc;
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(pc.pushKey('x', 0));
    }
    ASSERT_TRUE(pc.platform().pollKey().isCharacter('x'));
    EXPECT_TRUE(pc.pushKey('y', 0));
    EXPECT_FALSE(pc.pushKey('y', 0));
}

}  // namespace
}  // namespace orvanth
