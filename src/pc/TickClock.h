#pragma once

#include <cstdint>

#include "pc/Nanoseconds.h"
#include "pc/WideUnsigned.h"

namespace orvanth {

// The BIOS tick count: the timer chip's 1193182 Hz clock divided by 65536,
// about 18.2 ticks a second. Computed from the time in whole nanoseconds, so
// nothing drifts however long the program runs.
// DIFFERS: the count is 0 when the program starts, where the BIOS counts the
// ticks since midnight.
class TickClock {
public:
    static constexpr std::uint64_t TIMER_HZ = 1193182;
    static constexpr std::uint64_t TIMER_DIVISOR = 65536;

    // Whole ticks elapsed at this time.
    static constexpr std::uint64_t ticksAt(std::uint64_t nanoseconds) {
        const WideUnsigned scaled = static_cast<WideUnsigned>(nanoseconds) * TIMER_HZ;
        return static_cast<std::uint64_t>(scaled / (TIMER_DIVISOR * NANOSECONDS_PER_SECOND));
    }
    // The byte at 0040:006C, wrapping from 255 to 0.
    static constexpr std::uint8_t lowByteAt(std::uint64_t nanoseconds) {
        return static_cast<std::uint8_t>(ticksAt(nanoseconds) & 0xFF);
    }
};

}  // namespace orvanth
