// The page's pacing: a key pressed between two animation frames is polled
// in the next one that draws, so the first picture drawn after the key
// shows its effect, whatever the monitor's rate; and the display keeps its
// 70.086 Hz pace.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "app/Program.h"
#include "hosts/common/RefreshPacer.h"
#include "hosts/web/AnimationFramePacer.h"
#include "pc/EmulatedPc.h"
#include "platform/ScanCodes.h"

namespace {

using orvanth::AnimationFramePacer;
using orvanth::EmulatedPc;
using orvanth::Program;
using orvanth::RefreshPacer;
using orvanth::StepResult;

constexpr std::uint64_t SECOND_NS = 1'000'000'000;
constexpr double DISPLAY_HERTZ = 70.086;
// Page time between two right-arrow presses: not a whole number of
// refreshes or animation frames, so the presses fall at every phase.
constexpr std::uint64_t PRESS_GAP_NS = 123'456'789;
// The status text's row of characters, which follows the clock.
constexpr int STATUS_ROWS = 8;
constexpr std::uint8_t START_ASCII = 'x';
constexpr std::uint8_t START_SCAN = 0x2D;

// The flight as it should look: the same program stepped frame by frame, each
// key polled by the frame drawn last before the key was pressed.
class ExpectedFlight {
public:
    ExpectedFlight() {
        pacer_.step(0);
        pc_.pushKey(START_ASCII, START_SCAN);
    }

    // Runs to frame `frame` drawn; a key pushed now is polled by that frame.
    void runTo(int frame) {
        while (pacer_.framesDrawn() < frame) {
            pacer_.step(pacer_.nextRefreshHostTime());
        }
    }
    void pushRight() { pc_.pushKey(0, orvanth::SCAN_RIGHT); }
    const EmulatedPc& pc() const { return pc_; }

private:
    EmulatedPc pc_;
    Program program_{pc_.platform()};
    RefreshPacer pacer_{pc_, program_};
};

// The graphics screen below the status text.
bool samePicture(const EmulatedPc& a, const EmulatedPc& b) {
    const std::size_t skipped = static_cast<std::size_t>(STATUS_ROWS) * orvanth::Framebuffer::WIDTH;
    return std::memcmp(a.framebuffer() + skipped, b.framebuffer() + skipped,
                       orvanth::Framebuffer::SIZE - skipped) == 0;
}

TEST(AnimationFramePacer, AKeyShowsInTheFirstPictureAfterItAtThePacesOfTheDisplay) {
    for (const int monitorHertz : {30, 50, 60, 75, 144, 240}) {
        SCOPED_TRACE(testing::Message() << monitorHertz << " Hz monitor");
        EmulatedPc pc;
        Program program(pc.platform());
        AnimationFramePacer pacer(pc, program);
        ExpectedFlight expected;
        ASSERT_EQ(pacer.runUntil(0), StepResult::NeedKey);
        pc.pushKey(START_ASCII, START_SCAN);

        const std::uint64_t period = SECOND_NS / monitorHertz;
        const RefreshPacer& refreshes = pacer.refreshPacer();
        std::uint64_t t = 0;
        std::uint64_t nextPressAt = SECOND_NS / 2;
        int presses = 0;
        while (t + period <= 10 * SECOND_NS) {
            t += period;
            if (t >= nextPressAt) {
                nextPressAt += PRESS_GAP_NS;
                ++presses;
                pc.pushKey(0, orvanth::SCAN_RIGHT);
                expected.runTo(refreshes.framesDrawn());
                expected.pushRight();
            }
            const int framesBefore = refreshes.framesDrawn();
            const StepResult result = pacer.runUntil(t);
            // Held before its key poll, once the first frame is drawn.
            ASSERT_TRUE(result == StepResult::FrameDrawn || refreshes.framesDrawn() == 0);
            if (refreshes.framesDrawn() > framesBefore) {
                expected.runTo(refreshes.framesDrawn());
                ASSERT_TRUE(samePicture(pc, expected.pc()))
                    << "frame " << refreshes.framesDrawn() << ", after press " << presses;
            }
        }
        EXPECT_GT(presses, 60);
        EXPECT_NEAR(refreshes.framesDrawn(), static_cast<double>(t) / SECOND_NS * DISPLAY_HERTZ,
                    1.0);
        EXPECT_EQ(refreshes.droppedNs(), 0u);
    }
}

TEST(AnimationFramePacer, QuitsInTheNextFrameWithARefreshDue) {
    EmulatedPc pc;
    Program program(pc.platform());
    AnimationFramePacer pacer(pc, program);
    ASSERT_EQ(pacer.runUntil(0), StepResult::NeedKey);
    pc.pushKey(START_ASCII, START_SCAN);
    const std::uint64_t period = SECOND_NS / 60;
    std::uint64_t t = 0;
    for (int frame = 0; frame < 30; ++frame) {
        t += period;
        pacer.runUntil(t);
    }
    ASSERT_EQ(pacer.runUntil(t), StepResult::FrameDrawn) << "held before its key poll";
    pc.pushKey('q', 0x10);
    EXPECT_EQ(pacer.runUntil(t), StepResult::FrameDrawn) << "no refresh due: nothing polled";
    EXPECT_EQ(pacer.runUntil(t + period), StepResult::Ended);
    EXPECT_TRUE(pc.programEnded());
}

}  // namespace
