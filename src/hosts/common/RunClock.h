#pragma once

#include <chrono>
#include <cstdint>

namespace orvanth {

// The time of a host that runs in real time (the window, the terminal):
// nanoseconds since the run started, from the monotonic clock, so that a
// change of the system's date moves nothing.
class RunClock {
public:
    std::uint64_t now() const {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        return static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace orvanth
