// The Pause key in whole flights on the headless host: the display goes on
// showing the screen as the program left it, one frame a refresh; the key
// that ends the pause reaches no poll; and the frame-rate figure of the
// block that held the pause is what the tick count gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessHost.h"

namespace orvanth {
namespace {

const KeyStroke PAUSE = KeyStroke::pauseKey();
const KeyStroke SPACE{{' ', 0x39}};
const KeyStroke F_KEY{{'F', 0x21}};

// Starts the flight and runs it until frame `frame` is shown.
void flyTo(HeadlessHost& host, int frame) {
    if (host.frameNumber() == 0) {
        ASSERT_EQ(host.next(), HeadlessHost::Event::StartPrompt);
        host.pushCharacter('x');
    }
    while (host.frameNumber() < frame) {
        ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
    }
}

// Frames shown while held are the screen as the program left it, one a
// refresh at the display's pace; the program's own frames go on after.
TEST(HeadlessPause, TheDisplayShowsTheHeldScreenOnceARefresh) {
    HeadlessHost host;
    flyTo(host, 30);
    host.pc().pressKey(F_KEY);  // taken by frame 30's poll, before the hold stops it
    host.pc().pressKey(PAUSE);
    const std::vector<std::uint8_t> before(host.pc().framebuffer(),
                                           host.pc().framebuffer() + Platform::SCREEN_PIXELS);
    for (int frame = 31; frame <= 100; ++frame) {
        ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
        ASSERT_EQ(host.frameNumber(), frame);
        EXPECT_TRUE(host.pc().programHeld());
        EXPECT_EQ(host.pc().nextRefreshTime(),
                  DisplayClock::refreshStart(static_cast<std::uint64_t>(frame) + 1));
        EXPECT_TRUE(std::equal(before.begin(), before.end(), host.pc().framebuffer()))
            << "frame " << frame;
    }
    EXPECT_EQ(host.program().state().craft.speed, 5) << "F went in before Pause";
    host.pc().pressKey(SPACE);
    ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
    EXPECT_EQ(host.frameNumber(), 101);
    EXPECT_FALSE(std::equal(before.begin(), before.end(), host.pc().framebuffer()))
        << "the craft flies on";
}

// The key that ends the pause is stored nowhere: the program never polls
// it, and the PC does not report it among the keys taken.
TEST(HeadlessPause, TheKeyEndingThePauseReachesNoPoll) {
    HeadlessHost host;
    flyTo(host, 10);
    host.pc().takeKeysTaken();
    host.pc().pressKey(PAUSE);
    flyTo(host, 50);
    host.pc().pressKey(F_KEY);  // ends the pause
    flyTo(host, 60);
    EXPECT_EQ(host.program().state().craft.speed, 0);
    EXPECT_EQ(host.pc().takeKeysTaken().count(), 0);
    host.pc().pressKey(F_KEY);  // the pause is over: this one flies
    flyTo(host, 61);
    EXPECT_EQ(host.program().state().craft.speed, 5);
    EXPECT_EQ(host.pc().takeKeysTaken().count(), 1);
}

// Paused at frame 5 for `heldFrames` refreshes: the first block of 20
// frames takes that much longer in ticks, which the figure printed in frame
// 21 shows; 256 ticks and more are measured modulo 256, as on the PC.
struct ReadoutCase {
    const char* what;
    int heldFrames;
    const char* figure;
};

class HeadlessPauseReadout : public testing::TestWithParam<ReadoutCase> {};

TEST_P(HeadlessPauseReadout, ShowsTheFigureTheTickCountGives) {
    const ReadoutCase& c = GetParam();
    HeadlessHost host;
    flyTo(host, 5);
    if (c.heldFrames > 0) {
        host.pc().pressKey(PAUSE);
        flyTo(host, 5 + c.heldFrames);
        host.pc().pressKey(SPACE);
    }
    flyTo(host, 21 + c.heldFrames);
    EXPECT_EQ(host.program().state().meter.statusText(), std::string(c.figure) + "  ");
}

INSTANTIATE_TEST_SUITE_P(Pauses, HeadlessPauseReadout,
                         testing::Values(ReadoutCase{"none", 0, "72.80"},  // 5 ticks for 20 frames
                                         ReadoutCase{"two seconds", 140, "8.87"},  // 41 ticks
                                         ReadoutCase{"ten seconds", 700, "1.94"},  // 187 ticks
                                         ReadoutCase{"past 256 ticks", 1000,
                                                     "45.50"}),  // 264 ticks, read as 8
                         [](const auto& testCase) {
                             std::string name = testCase.param.what;
                             for (char& ch : name) {
                                 ch = ch == ' ' ? '_' : ch;
                             }
                             return name;
                         });

// Held at the start-up prompt, the program reads no key: the prompt stays
// until the pause is over, and the key ending it does not start the flight.
TEST(HeadlessPause, AtThePromptTheKeyEndingThePauseStartsNothing) {
    HeadlessHost host;
    ASSERT_EQ(host.next(), HeadlessHost::Event::StartPrompt);
    host.pc().pressKey(PAUSE);
    host.pushCharacter('x');  // ends the pause
    EXPECT_EQ(host.next(), HeadlessHost::Event::StartPrompt);
    EXPECT_EQ(host.frameNumber(), 0);
    host.pushCharacter('y');
    EXPECT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
    EXPECT_EQ(host.program().state().meter.statusText(), "y");
}

}  // namespace
}  // namespace orvanth
