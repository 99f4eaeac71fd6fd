// The frame loop's work, timed, set against the least work that writes the
// same pixels, and checked to allocate nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <memory>

#include "AllocationCounter.h"
#include "Flight.h"
#include "FrameSteps.h"
#include "PixelWriteLog.h"
#include "hosts/headless/HeadlessHost.h"
#include "pc/EmulatedPc.h"
#include "platform/ScanCodes.h"
#include "render/RedPalette.h"

namespace orvanth::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Frames in one block of the side-by-side comparison: long enough that the
// clock's own cost does not count.
constexpr int MIN_BLOCK_FRAMES = 200;

double nanosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Fails the benchmark, and later the whole run, when its timed loop allocated.
void checkNoAllocation(benchmark::State& state, std::int64_t allocationsBefore) {
    const std::int64_t allocated = allocationCount() - allocationsBefore;
    state.counters["allocs"] = static_cast<double>(allocated);
    if (allocated != 0) {
        reportAllocationInFrameLoop();
        state.SkipWithError("the frame loop allocated");
    }
}

// The frame step against its lower bound, measured side by side so that both
// see the same load on the machine: rounds of a block of frame steps followed
// by the replay of the same frames' pixel writes into a black framebuffer.
// Returns the median over the rounds of the frame steps' time over the
// replay's, and leaves the replay's framebuffer holding the last frame.
template <class RunFrames>
double medianRatioToBound(RunFrames runFrames, const PixelWriteLog& log, int blockFrames,
                          Framebuffer& replayed, double& boundNsPerFrame) {
    constexpr int ROUNDS = 15;
    std::array<double, ROUNDS> ratios{};
    std::array<double, ROUNDS> bounds{};
    int phase = 0;
    replayed.fill(0);
    for (int round = 0; round < ROUNDS; ++round) {
        const Clock::time_point start = Clock::now();
        runFrames(blockFrames);
        const double stepNs = nanosecondsSince(start);
        const Clock::time_point replayStart = Clock::now();
        for (int f = 0; f < blockFrames; ++f) {
            log.replayFrame((phase + f) % log.frameCount(), replayed.data());
            benchmark::ClobberMemory();
        }
        const double replayNs = nanosecondsSince(replayStart);
        phase = (phase + blockFrames) % log.frameCount();
        ratios[round] = stepNs / replayNs;
        bounds[round] = replayNs / blockFrames;
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(bounds.begin(), bounds.end());
    boundNsPerFrame = bounds[ROUNDS / 2];
    return ratios[ROUNDS / 2];
}

// The program's state and an emulated PC in the graphics mode with the red
// palette, flown for one whole cycle so that the erase list is full.
struct FrameStepRig {
    std::unique_ptr<EmulatedPc> pc = std::make_unique<EmulatedPc>();
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();

    explicit FrameStepRig(const Flight& flight) {
        startFlight(*state);
        state->craft.pitchRate = flight.pitchRate;
        state->craft.yawRate = flight.yawRate;
        pc->platform().enterGraphicsMode();
        loadRedPalette(pc->platform());
        for (int f = 0; f < flight.cycleFrames; ++f) {
            runFrameSteps(*state, pc->platform().pixelWriter());
        }
    }

    // The pixels of the next cycle, recorded from a copy of the state, which
    // is left as it is.
    PixelWriteLog recordCycle(const Flight& flight) const {
        auto copy = std::make_unique<ProgramState>(*state);
        PixelWriteLog log;
        for (int f = 0; f < flight.cycleFrames; ++f) {
            runFrameSteps(*copy, log);
            log.endFrame();
        }
        return log;
    }
};

// The frame steps drawing through the platform's pixel writer, as the
// program draws. Counters: bound_ns, the plain replay of the same pixel
// writes; x_bound, the frame step as a multiple of it; pixels written a frame
// (erase and draw); allocations in the timed loop.
void frameStep(benchmark::State& state, const Flight& flight) {
    FrameStepRig rig(flight);
    const PixelWriteLog log = rig.recordCycle(flight);
    auto runFrames = [&rig](int frames) {
        for (int f = 0; f < frames; ++f) {
            runFrameSteps(*rig.state, rig.pc->platform().pixelWriter());
            benchmark::ClobberMemory();
        }
    };

    const std::int64_t allocationsBefore = allocationCount();
    for (auto _ : state) {
        runFrames(1);
    }
    checkNoAllocation(state, allocationsBefore);
    // Top up to whole cycles, so that the comparison starts where the
    // recording does.
    runFrames(static_cast<int>((flight.cycleFrames - state.iterations() % flight.cycleFrames) %
                               flight.cycleFrames));

    Framebuffer replayed;
    double boundNs = 0;
    const int blockFrames = std::max(flight.cycleFrames, MIN_BLOCK_FRAMES);
    state.counters["x_bound"] = medianRatioToBound(runFrames, log, blockFrames, replayed, boundNs);
    state.counters["bound_ns"] = boundNs;
    state.counters["pixels"] =
        static_cast<double>(log.writeCount()) / static_cast<double>(log.frameCount());
    if (std::memcmp(replayed.data(), rig.pc->framebuffer(), Framebuffer::SIZE) != 0) {
        state.SkipWithError("the replayed pixels do not give the frame's picture");
    }
}

// The whole frame as the program runs it on the headless host: the frame
// steps plus the status text, the emulated retrace and the key poll.
void programFrame(benchmark::State& state, const Flight& flight) {
    HeadlessHost host;
    host.next();  // the start-up prompt
    host.pushCharacter(' ');
    host.next();  // frame 1
    for (int k = 0; k < flight.pitchRate; ++k) {
        host.pushExtended(SCAN_UP);
        host.next();
    }
    for (int k = 0; k < flight.yawRate; ++k) {
        host.pushExtended(SCAN_RIGHT);
        host.next();
    }
    for (int f = 0; f < flight.cycleFrames; ++f) {
        host.next();
    }
    const CraftState& craft = host.program().state().craft;
    if (craft.pitchRate != flight.pitchRate || craft.yawRate != flight.yawRate) {
        state.SkipWithError("the keys did not set the flight's turn rates");
        return;
    }

    const std::int64_t allocationsBefore = allocationCount();
    for (auto _ : state) {
        host.next();
    }
    checkNoAllocation(state, allocationsBefore);
    if (host.ended()) {
        state.SkipWithError("the program ended");
    }
}

BENCHMARK_CAPTURE(frameStep, standing, STANDING);
BENCHMARK_CAPTURE(frameStep, turning, TURNING);
BENCHMARK_CAPTURE(programFrame, standing, STANDING);
BENCHMARK_CAPTURE(programFrame, turning, TURNING);

}  // namespace

}  // namespace orvanth::bench
