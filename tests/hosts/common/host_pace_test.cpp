// The host mode's pace: the monitor begins each of the PC's refreshes, so
// the program draws one frame per refresh of the monitor, and the
// frame-rate readout, which counts against the tick clock, shows that rate.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "app/FrameRateMeter.h"
#include "app/Program.h"
#include "hosts/common/RefreshPacer.h"
#include "pc/EmulatedPc.h"
#include "pc/TickClock.h"

namespace {

using orvanth::StepResult;

constexpr std::uint64_t SECOND_NS = 1'000'000'000;
constexpr double TICKS_A_SECOND =
    static_cast<double>(orvanth::TickClock::TIMER_HZ) / orvanth::TickClock::TIMER_DIVISOR;

// The readouts a rate can give: its blocks of 20 frames last the whole
// ticks just below and above 20 frames' time.
std::set<std::string> readoutsAt(double hertz) {
    const double ticks = orvanth::FrameRateMeter::BLOCK_FRAMES / hertz * TICKS_A_SECOND;
    std::set<std::string> readouts;
    for (const int elapsed : {static_cast<int>(ticks), static_cast<int>(ticks) + 1}) {
        char text[12];
        const int length = orvanth::FrameRateMeter::formatRate(elapsed, text);
        readouts.insert(std::string(text, static_cast<std::size_t>(length)));
    }
    return readouts;
}

TEST(HostPace, TheFlightRunsAtTheMonitorsRateAndTheReadoutShowsIt) {
    for (const int monitorHertz : {60, 75, 144}) {
        SCOPED_TRACE(monitorHertz);
        orvanth::EmulatedPc pc;
        orvanth::Program program(pc.platform());
        orvanth::RefreshPacer pacer(pc, program);
        ASSERT_EQ(pacer.step(0), StepResult::NeedKey);
        pc.pushKey('x', 0x2D);
        pc.setRefreshFromHost(true);

        const std::uint64_t period = SECOND_NS / static_cast<std::uint64_t>(monitorHertz);
        std::set<std::string> readouts;
        int frames = 0;
        for (std::uint64_t t = period; t <= 10 * SECOND_NS; t += period) {
            // Time alone begins no refresh ...
            ASSERT_EQ(pacer.step(t - period / 2), StepResult::NeedRetrace);
            // ... the monitor's refresh does, one frame each.
            pc.beginRefresh();
            ASSERT_EQ(pacer.step(t), StepResult::FrameDrawn);
            ++frames;
            if (t > SECOND_NS) {  // past the first text and the first block
                readouts.insert(std::string(program.state().meter.statusText()));
            }
        }
        EXPECT_EQ(frames, 10 * monitorHertz);
        EXPECT_EQ(readouts, readoutsAt(monitorHertz));
    }
}

}  // namespace
