#pragma once

#include <cstdint>

namespace orvanth::bench {

// Calls of the global operator new (every form) since the benchmark binary
// started. The binary replaces operator new to count them, so a benchmark
// reads the count before and after its timed loop to prove that the loop
// allocated nothing. The count is process-wide because operator new is.
std::int64_t allocationCount();

// Remembers that a benchmark's timed loop allocated; main then fails the run.
void reportAllocationInFrameLoop();
bool anyAllocationInFrameLoop();

}  // namespace orvanth::bench
