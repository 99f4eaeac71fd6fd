// orvanth_bench: runs every benchmark, then fails (exit code 1) if any frame
// loop allocated.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "AllocationCounter.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (orvanth::bench::anyAllocationInFrameLoop()) {
        std::fputs("orvanth_bench: a frame loop allocated memory\n", stderr);
        return 1;
    }
    return 0;
}
