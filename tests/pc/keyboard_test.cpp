// The BIOS keyboard buffer and the two keyboard services the program uses:
// the blocking read at the start-up prompt and the poll of the frame loop.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "CaseName.h"
#include "pc/EmulatedPc.h"

namespace orvanth {
namespace {

constexpr std::uint8_t NEXT_KEY = 'z';

std::vector<BiosKeyCode> keysOf(const KeysTaken& taken) {
    return {taken.keys().begin(), taken.keys().end()};
}

BiosKeyCode letterKey(int i) { return {static_cast<std::uint8_t>('a' + i % 26), 0}; }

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

// The PC reports the very word each read took, whatever the read made of it:
// Ctrl-Break too, which the poll drops.
TEST_P(KeyWord, EachReadReportsTheWordItTook) {
    const BiosKeyCode word{GetParam().ascii, GetParam().scanCode};
    const BiosKeyCode next{NEXT_KEY, 0x2C};
    pc.platform().readKey();
    EXPECT_EQ(keysOf(pc.takeKeysTaken()), std::vector{word});
    pc.platform().pollKey();
    EXPECT_EQ(keysOf(pc.takeKeysTaken()), std::vector{next});
    ASSERT_TRUE(pc.pushKey(GetParam().ascii, GetParam().scanCode));
    pc.platform().pollKey();
    EXPECT_EQ(keysOf(pc.takeKeysTaken()), std::vector{word});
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

// Only what a read took is reported, in the order taken, and once: keys
// that wait and keys the full buffer refused are not; a read that finds
// nothing reports nothing.
TEST(KeysTaken, AreTheKeysReadInOrderOnce) {
    EmulatedPc pc;
    for (int i = 0; i < KeyboardBuffer::CAPACITY; ++i) {
        ASSERT_TRUE(pc.pushKey(letterKey(i).ascii, 0));
    }
    EXPECT_FALSE(pc.pushKey('!', 0));
    EXPECT_EQ(pc.takeKeysTaken().count(), 0) << "stored but not read";
    pc.platform().readKey();
    pc.platform().pollKey();
    pc.platform().pollKey();
    const KeysTaken taken = pc.takeKeysTaken();
    EXPECT_EQ(taken.count(), 3);
    EXPECT_EQ(keysOf(taken), (std::vector{letterKey(0), letterKey(1), letterKey(2)}));
    EXPECT_EQ(pc.takeKeysTaken().count(), 0) << "reported twice";
    EXPECT_EQ(pc.keysWaiting(), KeyboardBuffer::CAPACITY - 3);

    EmulatedPc empty;
    EXPECT_EQ(empty.platform().readKey(), std::nullopt);
    EXPECT_TRUE(empty.platform().pollKey().empty());
    EXPECT_EQ(empty.takeKeysTaken().count(), 0);
}

// The record keeps as many keys as the buffer holds. A host that looks
// less often finds the first of them kept and the rest only counted; once
// it has looked, there is room for as many again.
TEST(KeysTaken, KeepTheFirstAsManyAsTheBufferHoldsAndCountTheRest) {
    struct Case {
        int taken;
        int kept;
    };
    const int capacity = KeysTaken::CAPACITY;
    for (const Case c : {Case{1, 1}, Case{capacity - 1, capacity - 1}, Case{capacity, capacity},
                         Case{capacity + 1, capacity}, Case{4 * capacity, capacity}}) {
        EmulatedPc pc;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < c.taken; ++i) {
                ASSERT_TRUE(pc.pushKey(letterKey(i).ascii, 0));
                ASSERT_TRUE(pc.platform().pollKey().isCharacter(letterKey(i).ascii));
            }
            const KeysTaken taken = pc.takeKeysTaken();
            EXPECT_EQ(taken.count(), c.taken) << c.taken << " taken, round " << round;
            std::vector<BiosKeyCode> first;
            for (int i = 0; i < c.kept; ++i) {
                first.push_back(letterKey(i));
            }
            EXPECT_EQ(keysOf(taken), first) << c.taken << " taken, round " << round;
        }
    }
}

}  // namespace
}  // namespace orvanth
