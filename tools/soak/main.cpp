// orvanth-soak: flies the program on the headless host for ten million frames
// (or as many as the first argument says) with a rotating key script, checks
// the flight's invariants every frame (or every Nth, the second argument) and
// watches the resident memory, which must stay flat once the flight is under
// way. Exit code 0 when all held, 1 when something broke, 2 on bad arguments.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ResidentMemory.h"
#include "SoakKeyScript.h"
#include "hosts/headless/HeadlessHost.h"
#include "support/FlightInvariants.h"

namespace {

constexpr long DEFAULT_FRAMES = 10'000'000;
constexpr long REPORT_EVERY = 1'000'000;
// Frames flown before the resident memory is first read: by then every
// table, buffer and code path of the frame loop has been touched.
constexpr long WARM_UP_FRAMES = 20'000;
// What the resident memory may grow by after the warm-up and still count as
// flat: page-level noise of the C library, not one allocation a frame.
constexpr long FLAT_MARGIN_KB = 512;

bool parseCount(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value > 0;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    long frames = DEFAULT_FRAMES;
    long checkEvery = 1;
    if (argc > 3 || (argc > 1 && !parseCount(argv[1], frames)) ||
        (argc > 2 && !parseCount(argv[2], checkEvery))) {
        std::fprintf(stderr, "usage: orvanth-soak [frames [check-every]]\n");
        return 2;
    }

    auto host = std::make_unique<orvanth::HeadlessHost>();
    auto invariants = std::make_unique<orvanth::FlightInvariants>();
    orvanth::SoakKeyScript script;

    if (host->next() != orvanth::HeadlessHost::Event::StartPrompt) {
        std::fprintf(stderr, "the start-up prompt did not come\n");
        return 1;
    }
    host->pushCharacter(' ');

    std::printf("soak: %ld frames, invariants every %ld, key script round %ld frames\n", frames,
                checkEvery, orvanth::SoakKeyScript::roundFrames());
    const auto start = std::chrono::steady_clock::now();
    long memoryAtStart = -1;
    long memoryAfterWarmUp = -1;
    long memoryHighest = -1;

    for (long frame = 1; frame <= frames; ++frame) {
        if (host->next() != orvanth::HeadlessHost::Event::FrameDrawn) {
            std::fprintf(stderr, "frame %ld: the program stopped flying\n", frame);
            return 1;
        }
        if (frame % checkEvery == 0 && !invariants->checkFrame(*host)) {
            std::fprintf(stderr, "%s\n", invariants->message());
            return 1;
        }
        host->pc().takeBeeps();
        script.pushFrameKeys(*host);

        if (frame == 1) {
            memoryAtStart = orvanth::residentKilobytes();
        }
        if (frame == WARM_UP_FRAMES) {
            memoryAfterWarmUp = orvanth::residentKilobytes();
            memoryHighest = memoryAfterWarmUp;
        }
        if (frame % REPORT_EVERY == 0 || frame == frames) {
            const long memory = orvanth::residentKilobytes();
            if (memory > memoryHighest) {
                memoryHighest = memory;
            }
            const double seconds = secondsSince(start);
            std::printf("%10ld frames  %8.1f s  %9.0f frames/s  VmRSS %ld kB\n", frame, seconds,
                        static_cast<double>(frame) / seconds, memory);
            std::fflush(stdout);
        }
    }

    const long memoryAtEnd = orvanth::residentKilobytes();
    std::printf(
        "VmRSS: %ld kB after the first frame, %ld kB after %ld frames, %ld kB at most "
        "since, %ld kB at the end\n",
        memoryAtStart, memoryAfterWarmUp, WARM_UP_FRAMES, memoryHighest, memoryAtEnd);
    if (memoryAfterWarmUp >= 0 && memoryHighest - memoryAfterWarmUp > FLAT_MARGIN_KB) {
        std::fprintf(stderr, "memory grew by %ld kB during the flight\n",
                     memoryHighest - memoryAfterWarmUp);
        return 1;
    }
    std::printf("soak passed: every invariant held\n");
    return 0;
}
