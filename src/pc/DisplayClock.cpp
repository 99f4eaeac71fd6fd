/*
 * Turns refresh numbers into start times and reports each refresh as a retrace at most once.
 */
#include "pc/DisplayClock.h"

#include <limits>

namespace orvanth {

std::uint64_t DisplayClock::refreshStart(std::uint64_t refresh) {
    const WideUnsigned scaled = static_cast<WideUnsigned>(refresh) * NANOSECOND_MILLIHERTZ;
    // Refresh 1 begins at 14268184.8 ns, so this gives 14268185; rounded down, the time would
    // still belong to refresh 0.
    const WideUnsigned start = (scaled + REFRESH_MILLIHERTZ - 1) / REFRESH_MILLIHERTZ;
    constexpr std::uint64_t LATEST = std::numeric_limits<std::uint64_t>::max();
    return start > LATEST ? LATEST : static_cast<std::uint64_t>(start);
}

bool DisplayClock::readRetrace(std::uint64_t nanoseconds) {
    const std::uint64_t refresh = refreshAt(nanoseconds);
    if (refresh <= lastSeenRefresh_) {
        return false;
    }
    lastSeenRefresh_ = refresh;
    return true;
}

}  // namespace orvanth
