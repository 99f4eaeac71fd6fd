// The Pause key as the PC's keyboard interrupt takes it: Pause holds the
// program, the next key press ends the hold and is stored nowhere, and
// while held the program sees no retrace and reads no key, though time,
// the tick count and the display's refreshes go on.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CaseName.h"
#include "pc/DisplayClock.h"
#include "pc/EmulatedPc.h"
#include "pc/KeyTranslator.h"
#include "pc/TickClock.h"

namespace orvanth {
namespace {

using Pressed = EmulatedPc::KeyPressed;

constexpr KeyStroke PAUSE = KeyStroke::pauseKey();
constexpr KeyStroke CTRL_BREAK{{0, 0}};

KeyStroke letter(char c) { return KeyStroke{{static_cast<std::uint8_t>(c), 0}}; }

// The characters the buffer holds, oldest first, taken out by polls.
std::string bufferOf(EmulatedPc& pc) {
    std::string held;
    while (pc.keysWaiting() > 0) {
        const KeyResult key = pc.platform().pollKey();
        held += key.empty() ? '.' : static_cast<char>(key.bytes[0]);
    }
    return held;
}

struct PressCase {
    const char* what;
    std::vector<KeyStroke> presses;
    std::vector<Pressed> outcomes;  // one for each press
    bool heldAfter;
    std::string buffer;  // what is left to poll, '.' for Ctrl-Break
    int holdPresses;     // presses that began or ended a hold
};

class PauseKey : public testing::TestWithParam<PressCase> {};

TEST_P(PauseKey, HoldsUntilTheNextPressWhichIsStoredNowhere) {
    const PressCase& c = GetParam();
    EmulatedPc pc;
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
        EXPECT_EQ(pc.pressKey(c.presses[i]), c.outcomes[i]) << "press " << i;
    }
    EXPECT_EQ(pc.programHeld(), c.heldAfter);
    EXPECT_EQ(pc.takeHoldPresses(), c.holdPresses);
    EXPECT_EQ(pc.takeHoldPresses(), 0) << "reported twice";
    EXPECT_EQ(pc.takeBeeps(), 0);
    if (pc.programHeld()) {
        pc.pressKey(letter('#'));  // ends the hold, so that the buffer can be read
    }
    EXPECT_EQ(bufferOf(pc), c.buffer);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Presses, PauseKey, testing::Values(
    PressCase{"Pause alone holds", {PAUSE}, {Pressed::HoldBegun}, true, "", 1},
    PressCase{"the next key ends the hold and is not stored",
              {PAUSE, letter('f')}, {Pressed::HoldBegun, Pressed::HoldEnded}, false, "", 2},
    PressCase{"the key after that is stored",
              {PAUSE, letter('f'), letter('b')},
              {Pressed::HoldBegun, Pressed::HoldEnded, Pressed::Stored}, false, "b", 2},
    PressCase{"Pause again ends the hold",
              {PAUSE, PAUSE}, {Pressed::HoldBegun, Pressed::HoldEnded}, false, "", 2},
    PressCase{"Ctrl-Break ends the hold and stores nothing",
              {PAUSE, CTRL_BREAK}, {Pressed::HoldBegun, Pressed::HoldEnded}, false, "", 2},
    PressCase{"keys typed before Pause stay in the buffer",
              {letter('a'), letter('b'), PAUSE, letter('c')},
              {Pressed::Stored, Pressed::Stored, Pressed::HoldBegun, Pressed::HoldEnded},
              false, "ab", 2},
    PressCase{"a second pause after the first",
              {PAUSE, letter('x'), letter('y'), PAUSE},
              {Pressed::HoldBegun, Pressed::HoldEnded, Pressed::Stored, Pressed::HoldBegun},
              true, "y", 3}),
    caseName<PressCase>);
// clang-format on

// The key table gives Pause without Ctrl, and Num Lock with it; Ctrl+Pause
// is Break, and Num Lock alone stores nothing.
TEST(PauseKey, IsPauseWithoutCtrlOrNumLockWithIt) {
    EXPECT_EQ(KeyTranslator::strokeOf(PcKey::Pause, {}), PAUSE);
    EXPECT_EQ(KeyTranslator::strokeOf(PcKey::Pause, {.shift = true, .alt = true}), PAUSE);
    EXPECT_EQ(KeyTranslator::strokeOf(PcKey::NumLock, {.ctrl = true}), PAUSE);
    EXPECT_EQ(KeyTranslator::strokeOf(PcKey::Pause, {.ctrl = true}), CTRL_BREAK);
    EXPECT_FALSE(KeyTranslator::strokeOf(PcKey::NumLock, {}).has_value());
    EXPECT_FALSE(KeyTranslator::translate(PcKey::Pause, {}).has_value());
}

// A full buffer loses a key with a beep, but not the key that ends a hold:
// the hold is ended before anything is stored.
TEST(PauseKey, EndsTheHoldEvenWhenTheBufferIsFull) {
    EmulatedPc pc;
    for (int i = 0; i < KeyboardBuffer::CAPACITY; ++i) {
        ASSERT_EQ(pc.pressKey(letter('a')), Pressed::Stored);
    }
    EXPECT_EQ(pc.pressKey(PAUSE), Pressed::HoldBegun);
    EXPECT_EQ(pc.pressKey(letter('z')), Pressed::HoldEnded);
    EXPECT_EQ(pc.takeBeeps(), 0);
    EXPECT_EQ(pc.pressKey(letter('z')), Pressed::Lost);
    EXPECT_EQ(pc.takeBeeps(), 1);
}

// Held, the program reads no key at its prompt (though keys wait) and sees
// no retrace; each refresh passes unseen and is reported once. The tick
// count runs on the PC's time throughout.
TEST(PauseKey, TheHeldProgramSeesNoKeyAndNoRetraceWhileTimeGoesOn) {
    EmulatedPc pc;
    ASSERT_TRUE(pc.pushKey('a', 0x1E));
    pc.pressKey(PAUSE);
    EXPECT_EQ(pc.platform().readKey(), std::nullopt);
    EXPECT_EQ(pc.keysWaiting(), 1);

    int refreshesSeen = 0;
    const std::uint64_t second = 1'000'000'000;
    for (int refresh = 1; refresh <= 140; ++refresh) {
        pc.setTime(DisplayClock::refreshStart(static_cast<std::uint64_t>(refresh)));
        EXPECT_FALSE(pc.platform().retraceInProgress()) << "refresh " << refresh;
        EXPECT_FALSE(pc.platform().retraceInProgress()) << "refresh " << refresh;
        refreshesSeen += pc.takeRefreshWhileHeld() ? 1 : 0;
        EXPECT_FALSE(pc.takeRefreshWhileHeld()) << "refresh " << refresh << " reported twice";
    }
    EXPECT_EQ(refreshesSeen, 140);
    EXPECT_GE(pc.time(), 2 * second - second / 100);
    EXPECT_EQ(pc.platform().tickCountLowByte(), TickClock::lowByteAt(pc.time()));
    EXPECT_EQ(pc.platform().tickCountLowByte(), 36);  // two seconds of 18.2 ticks

    // The key that ends the hold comes in refresh 140, which the held
    // program let pass: its next retrace is refresh 141's.
    pc.pressKey(letter('x'));
    EXPECT_FALSE(pc.platform().retraceInProgress());
    EXPECT_FALSE(pc.takeRefreshWhileHeld());
    pc.setTime(DisplayClock::refreshStart(141));
    EXPECT_TRUE(pc.platform().retraceInProgress());
    EXPECT_EQ(pc.platform().readKey(), 'a') << "the key typed before Pause";
}

// Shown a refresh at a time by its host (the window's vertical blank), the
// held program lets those pass in the same way.
TEST(PauseKey, RefreshesBegunByTheHostPassUnseenToo) {
    EmulatedPc pc;
    pc.setRefreshFromHost(true);
    pc.pressKey(PAUSE);
    pc.beginRefresh();
    EXPECT_FALSE(pc.platform().retraceInProgress());
    EXPECT_TRUE(pc.takeRefreshWhileHeld());
    pc.pressKey(letter('x'));
    EXPECT_FALSE(pc.platform().retraceInProgress()) << "the refresh passed while held";
    pc.beginRefresh();
    EXPECT_TRUE(pc.platform().retraceInProgress());
}

// What the program took is reported as before; the presses of the hold
// are not among them.
TEST(PauseKey, TheKeyEndingTheHoldIsNotAmongTheKeysTaken) {
    EmulatedPc pc;
    pc.pressKey(PAUSE);
    pc.pressKey(letter('f'));
    pc.pressKey(letter('b'));
    EXPECT_TRUE(pc.platform().pollKey().isCharacter('b'));
    EXPECT_TRUE(pc.platform().pollKey().empty());
    const KeysTaken taken = pc.takeKeysTaken();
    ASSERT_EQ(taken.count(), 1);
    EXPECT_EQ(taken.keys()[0], (BiosKeyCode{'b', 0}));
}

}  // namespace
}  // namespace orvanth
