#include "render/ClipQuotient.h"

namespace orvanth {

namespace {
// 128 bits hold the product of any two differences of 32-bit coordinates
// (each below 2^33 in magnitude) with room to spare.
__extension__ typedef __int128 Wide;
}  // namespace

std::int64_t roundedQuotient(std::int64_t a, std::int64_t b, std::int64_t d) {
    Wide numerator = static_cast<Wide>(a) * b;
    Wide divisor = d;
    if (divisor < 0) {
        numerator = -numerator;
        divisor = -divisor;
    }
    const bool negative = numerator < 0;
    const Wide magnitude = negative ? -numerator : numerator;
    // floor(|n| / d + 1/2): the nearest integer, a half going up in magnitude.
    const Wide rounded = (2 * magnitude + divisor) / (2 * divisor);
    return static_cast<std::int64_t>(negative ? -rounded : rounded);
}

}  // namespace orvanth
