#include "hosts/common/VblankPredictor.h"

namespace orvanth {

namespace {

// A refined period stays within 2 % of the nominal one; beyond that the
// returns were not vertical blanks (a present held up by something else).
constexpr std::uint64_t TOLERANCE_DIVISOR = 50;
// Each estimate moves the period an eighth of the way towards it.
constexpr std::uint64_t SMOOTHING = 8;
// Returns further apart than this many periods say little about the period.
constexpr std::uint64_t FARTHEST_PERIODS = 32;

}  // namespace

void VblankPredictor::setPeriod(std::uint64_t periodNs) {
    if (periodNs != nominalNs_) {
        nominalNs_ = periodNs;
        periodNs_ = periodNs;
    }
}

void VblankPredictor::observe(std::uint64_t vblankNs) {
    if (seen_ && periodNs_ > 0 && vblankNs > anchorNs_) {
        const std::uint64_t apart = vblankNs - anchorNs_;
        const std::uint64_t periods = (apart + periodNs_ / 2) / periodNs_;
        if (periods >= 1 && periods <= FARTHEST_PERIODS) {
            const std::uint64_t estimate = apart / periods;
            const std::uint64_t tolerance = nominalNs_ / TOLERANCE_DIVISOR;
            if (estimate + tolerance >= nominalNs_ && estimate <= nominalNs_ + tolerance) {
                periodNs_ = estimate >= periodNs_ ? periodNs_ + (estimate - periodNs_) / SMOOTHING
                                                  : periodNs_ - (periodNs_ - estimate) / SMOOTHING;
            }
        }
    }
    anchorNs_ = vblankNs;
    seen_ = true;
}

std::uint64_t VblankPredictor::firstAtOrAfter(std::uint64_t nanoseconds) const {
    if (nanoseconds <= anchorNs_) {
        return anchorNs_ - (anchorNs_ - nanoseconds) / periodNs_ * periodNs_;
    }
    const std::uint64_t periods = (nanoseconds - anchorNs_ + periodNs_ - 1) / periodNs_;
    return anchorNs_ + periods * periodNs_;
}

}  // namespace orvanth
