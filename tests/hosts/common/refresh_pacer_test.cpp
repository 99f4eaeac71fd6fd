// The hosts' pacing: the program drawn at the display's 70.086 Hz from a
// host clock that wakes at another rate (a page's animation frames at the
// monitor's), late, or (a hidden browser tab) not at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "app/Program.h"
#include "hosts/common/RefreshPacer.h"
#include "pc/EmulatedPc.h"

namespace {

using orvanth::EmulatedPc;
using orvanth::Program;
using orvanth::RefreshPacer;
using orvanth::StepResult;

constexpr std::uint64_t SECOND_NS = 1'000'000'000;
constexpr double DISPLAY_HERTZ = 70.086;

// Refreshes of the display begun by page time `ns`, the first at 0.
double refreshesBy(std::uint64_t ns) { return static_cast<double>(ns) / SECOND_NS * DISPLAY_HERTZ; }

class RefreshPacerTest : public testing::Test {
protected:
    // Runs to the prompt at page time 0 and answers it, as a page does.
    void startFlight() {
        ASSERT_EQ(pacer_.runUntil(0), StepResult::NeedKey);
        pc_.pushKey('x', 0x2D);
    }

    // Animation frames every `periodNs` from `fromNs` for `durationNs`;
    // returns the frames drawn meanwhile and the most any one frame drew.
    struct Run {
        int frames = 0;
        int mostInOneCall = 0;
        std::uint64_t endNs = 0;  // the last animation frame's time
    };
    Run animate(std::uint64_t fromNs, std::uint64_t durationNs, std::uint64_t periodNs) {
        Run run;
        for (std::uint64_t t = fromNs + periodNs; t <= fromNs + durationNs; t += periodNs) {
            const int before = pacer_.framesDrawn();
            EXPECT_EQ(pacer_.runUntil(t), StepResult::NeedRetrace);
            run.mostInOneCall = std::max(run.mostInOneCall, pacer_.framesDrawn() - before);
            run.frames += pacer_.framesDrawn() - before;
            run.endNs = t;
        }
        return run;
    }

    EmulatedPc pc_;
    Program program_{pc_.platform()};
    RefreshPacer pacer_{pc_, program_};
};

TEST(RefreshPacer, DrawsAtTheDisplaysPaceWhateverTheMonitorsRate) {
    for (const int monitorHertz : {30, 50, 60, 75, 144, 240}) {
        SCOPED_TRACE(testing::Message() << monitorHertz << " Hz monitor");
        EmulatedPc pc;
        Program program(pc.platform());
        RefreshPacer pacer(pc, program);
        ASSERT_EQ(pacer.runUntil(0), StepResult::NeedKey);
        pc.pushKey('x', 0x2D);
        const std::uint64_t period = SECOND_NS / monitorHertz;
        std::uint64_t t = 0;
        while (t + period <= 10 * SECOND_NS) {
            t += period;
            pacer.runUntil(t);
        }
        EXPECT_NEAR(pacer.framesDrawn(), refreshesBy(t), 1.0);
        EXPECT_EQ(pacer.droppedNs(), 0u);
    }
}

TEST_F(RefreshPacerTest, AHiddenTabComingBackDrawsAFewFramesAndRunsOnAtPace) {
    startFlight();
    animate(0, SECOND_NS, SECOND_NS / 60);
    const std::uint64_t before = pc_.time();
    const std::uint8_t ticksBefore = pc_.platform().tickCountLowByte();

    // A minute without animation frames, then one.
    const std::uint64_t back = SECOND_NS + 60 * SECOND_NS;
    const int framesBefore = pacer_.framesDrawn();
    pacer_.runUntil(back);
    EXPECT_LE(pacer_.framesDrawn() - framesBefore, 3);
    // The PC's clock skipped the minute: its tick count moved by a tick at most.
    EXPECT_LE(pc_.time() - before, RefreshPacer::MAX_CATCH_UP_NS);
    EXPECT_LE(static_cast<std::uint8_t>(pc_.platform().tickCountLowByte() - ticksBefore), 1);

    const Run after = animate(back, SECOND_NS, SECOND_NS / 60);
    EXPECT_NEAR(after.frames, refreshesBy(after.endNs - back), 1.0);
    EXPECT_LE(after.mostInOneCall, 2);
}

TEST_F(RefreshPacerTest, ALateAnimationFrameCatchesUpWithoutLosingFrames) {
    startFlight();
    animate(0, SECOND_NS / 2, SECOND_NS / 60);
    // One frame 40 ms late, then back to 60 Hz: the lost refreshes are drawn.
    const int framesBefore = pacer_.framesDrawn();
    pacer_.runUntil(SECOND_NS / 2 + 40'000'000);
    EXPECT_GE(pacer_.framesDrawn() - framesBefore, 2);
    const Run rest = animate(SECOND_NS / 2 + 40'000'000, SECOND_NS / 2, SECOND_NS / 60);
    EXPECT_NEAR(pacer_.framesDrawn(), refreshesBy(rest.endNs), 1.0);
    EXPECT_EQ(pacer_.droppedNs(), 0u);
}

TEST_F(RefreshPacerTest, TimeRunsAtThePromptAndAfterTheFarewell) {
    EXPECT_EQ(pacer_.runUntil(0), StepResult::NeedKey);
    EXPECT_EQ(pacer_.runUntil(SECOND_NS / 100), StepResult::NeedKey);
    EXPECT_EQ(pc_.time(), SECOND_NS / 100);
    EXPECT_EQ(pacer_.framesDrawn(), 0);

    pc_.pushKey('x', 0x2D);
    animate(SECOND_NS / 100, SECOND_NS / 10, SECOND_NS / 60);
    pc_.pushKey('q', 0x10);
    const std::uint64_t quitAt = SECOND_NS / 100 + SECOND_NS / 10 + SECOND_NS / 60;
    EXPECT_EQ(pacer_.runUntil(quitAt), StepResult::Ended);
    EXPECT_TRUE(pc_.programEnded());
    EXPECT_EQ(pacer_.runUntil(quitAt + SECOND_NS / 60), StepResult::Ended);
    EXPECT_EQ(pc_.time(), quitAt + SECOND_NS / 60) << "the farewell's cursor goes on blinking";
}

TEST_F(RefreshPacerTest, APageClockThatStepsBackChangesNothing) {
    startFlight();
    animate(0, SECOND_NS / 2, SECOND_NS / 60);
    const std::uint64_t time = pc_.time();
    const int frames = pacer_.framesDrawn();
    EXPECT_EQ(pacer_.runUntil(SECOND_NS / 4), StepResult::NeedRetrace);
    EXPECT_EQ(pc_.time(), time);
    EXPECT_EQ(pacer_.framesDrawn(), frames);
}

}  // namespace
