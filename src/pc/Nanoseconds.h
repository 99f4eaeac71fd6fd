#pragma once

#include <cstdint>

namespace orvanth {

// Every clock of the PC and of its hosts counts whole nanoseconds; these
// are the other units they meet.
inline constexpr std::uint64_t NANOSECONDS_PER_MILLISECOND = 1'000'000;
inline constexpr std::uint64_t NANOSECONDS_PER_SECOND = 1'000'000'000;

}  // namespace orvanth
