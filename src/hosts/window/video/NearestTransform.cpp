#include "hosts/window/video/NearestTransform.h"

#include <algorithm>
#include <limits>

#include "picture/NearestScaler.h"

namespace orvanth {

namespace {

constexpr std::int64_t ONE = 65536;  // 1 in 16.16
// How far from the true ratio a scale is looked for, in 1/65536.
constexpr std::int64_t SEARCH = 8;

// floor(a / b) for b > 0, whatever the sign of a.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// What the server adds to scale * t besides the offset: the half pixel of
// the centre through the transform, rounded, less the one unit that sends a
// point on a boundary to the left.
std::int64_t centreTerm(std::int64_t scale) { return floorDivide(scale + 1, 2) - 1; }

}  // namespace

int NearestTransform::sourceIndex(int target) const {
    const std::int64_t point = std::int64_t{scale} * target + offset + centreTerm(scale);
    return static_cast<int>(floorDivide(point, ONE));
}

std::optional<NearestTransform> NearestTransform::find(int targetLength, int sourceLength) {
    if (targetLength <= 0 || sourceLength <= 0) {
        return std::nullopt;
    }
    const std::int64_t nearest =
        (std::int64_t{sourceLength} * ONE * 2 + targetLength) / (std::int64_t{targetLength} * 2);
    std::optional<NearestTransform> best;
    std::int64_t bestRoom = -1;
    for (std::int64_t scale = std::max<std::int64_t>(1, nearest - SEARCH);
         scale <= nearest + SEARCH; ++scale) {
        // Each target pixel t bounds c = offset + centreTerm: source pixel
        // i = sourceIndex(t) needs i * ONE <= scale * t + c < (i + 1) * ONE.
        std::int64_t low = std::numeric_limits<std::int64_t>::min();
        std::int64_t high = std::numeric_limits<std::int64_t>::max();
        for (int t = 0; t < targetLength && low <= high; ++t) {
            const std::int64_t i = NearestScaler::sourceIndex(t, targetLength, sourceLength);
            low = std::max(low, i * ONE - scale * t);
            high = std::min(high, (i + 1) * ONE - 1 - scale * t);
        }
        if (low > high || high - low <= bestRoom) {
            continue;
        }
        // The middle of what is allowed, the most room either way.
        const std::int64_t c = low + (high - low) / 2;
        const std::int64_t offset = c - centreTerm(scale);
        if (scale > std::numeric_limits<std::int32_t>::max() ||
            offset > std::numeric_limits<std::int32_t>::max() ||
            offset < std::numeric_limits<std::int32_t>::min()) {
            continue;
        }
        best =
            NearestTransform{static_cast<std::int32_t>(scale), static_cast<std::int32_t>(offset)};
        bestRoom = high - low;
    }
    return best;
}

}  // namespace orvanth
