#pragma once

#include <cstdint>

#include "pc/WideUnsigned.h"

namespace orvanth {

// The display's refresh, 70.086 times a second: refresh k begins at
// k * 10^12 / 70086 ns. Refresh 0 begins when the program starts.
//
// DIFFERS: vertical retrace reads as in progress once per refresh, at the
// first status read in a refresh not seen before, however short or long the
// real retrace would be. The refresh under way when the program starts counts
// as seen, so the first read at time 0 is not in retrace. A host that sleeps
// past several refreshes gets one retrace, not one for each refresh missed.
// Time moved backwards shows no retrace until it passes the last one seen.
class DisplayClock {
public:
    static constexpr std::uint64_t REFRESH_MILLIHERTZ = 70086;
    // The rate as an exact fraction, REFRESH_MILLIHERTZ / MILLIHERTZ_PER_HERTZ
    // refreshes a second, for files that state it (a video's time base).
    static constexpr std::uint64_t MILLIHERTZ_PER_HERTZ = 1000;
    static constexpr std::uint64_t NANOSECOND_MILLIHERTZ = 1000000000000;  // 10^12

    // The refresh under way at this time.
    static constexpr std::uint64_t refreshAt(std::uint64_t nanoseconds) {
        const WideUnsigned scaled = static_cast<WideUnsigned>(nanoseconds) * REFRESH_MILLIHERTZ;
        return static_cast<std::uint64_t>(scaled / NANOSECOND_MILLIHERTZ);
    }
    // The start of refresh k, rounded up to the nanosecond (so that
    // refreshAt(refreshStart(k)) == k); the largest time if it lies beyond.
    static std::uint64_t refreshStart(std::uint64_t refresh);

    // The start of the first refresh after this time.
    static std::uint64_t nextRefreshAfter(std::uint64_t nanoseconds) {
        return refreshStart(refreshAt(nanoseconds) + 1);
    }

    // One read of the retrace status at this time.
    bool readRetrace(std::uint64_t nanoseconds);

private:
    std::uint64_t lastSeenRefresh_ = 0;
};

}  // namespace orvanth
