#pragma once

#include <cstdint>

namespace orvanth {

// (a * b) / d rounded to the nearest integer, halves away from zero, computed
// exactly. The clipper calls it with differences of 32-bit screen coordinates,
// whose product needs up to 65 bits; d must not be 0.
std::int64_t roundedQuotient(std::int64_t a, std::int64_t b, std::int64_t d);

}  // namespace orvanth
