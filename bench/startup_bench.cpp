// The tables built at start-up, and the whole start-up up to the prompt.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "geometry/TrigTables.h"
#include "geometry/WireModel.h"
#include "hosts/headless/HeadlessHost.h"
#include "render/ShadeTables.h"

namespace orvanth::bench {

namespace {

void trigTables(benchmark::State& state) {
    auto tables = std::make_unique<TrigTables>();
    for (auto _ : state) {
        buildTrigTables(*tables);
        benchmark::DoNotOptimize(tables->sinTable[90]);
        benchmark::ClobberMemory();
    }
}

void wireModel(benchmark::State& state) {
    auto model = std::make_unique<WireModel>();
    for (auto _ : state) {
        loadWireModel(*model);
        benchmark::DoNotOptimize(model->usedPointCount);
        benchmark::ClobberMemory();
    }
}

void shadeTables(benchmark::State& state) {
    ShadeTables tables;
    for (auto _ : state) {
        buildShadeTables(tables);
        benchmark::DoNotOptimize(tables.shadeBase[63]);
        benchmark::ClobberMemory();
    }
}

// A new emulated PC and program, run until "Press any key to begin..." waits:
// the start-up screen, the three tables and the prompt. Counter: the
// allocations a start-up makes (the host's PC and program, the state).
void startUpToPrompt(benchmark::State& state) {
    const std::int64_t allocationsBefore = allocationCount();
    for (auto _ : state) {
        HeadlessHost host;
        benchmark::DoNotOptimize(host.next());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocationCount() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
}

BENCHMARK(trigTables);
BENCHMARK(wireModel);
BENCHMARK(shadeTables);
BENCHMARK(startUpToPrompt);

}  // namespace

}  // namespace orvanth::bench
