#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

#include "pc/Nanoseconds.h"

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

// A wait of this many nanoseconds as the system's waiting calls take it.
inline timespec timespecOf(std::uint64_t nanoseconds) {
    timespec wait{};
    wait.tv_sec = static_cast<std::time_t>(nanoseconds / NANOSECONDS_PER_SECOND);
    wait.tv_nsec = static_cast<long>(nanoseconds % NANOSECONDS_PER_SECOND);
    return wait;
}

}  // namespace orvanth
