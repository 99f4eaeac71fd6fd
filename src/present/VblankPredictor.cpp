#include "present/VblankPredictor.h"

#include <algorithm>

namespace orvanth {

namespace {

// The period stays within 2 % of the nominal one.
constexpr std::int64_t TOLERANCE_DIVISOR = 50;
// A return further than a quarter period from every predicted vertical
// blank means the phase is lost (another monitor, a stalled present): it
// starts again from that return.
constexpr std::int64_t LOST_DIVISOR = 4;
// Each return moves the phase a quarter of the way to it and the period a
// sixteenth of the error a period, so that one late return moves little.
constexpr std::int64_t PHASE_GAIN_DIVISOR = 4;
constexpr std::int64_t PERIOD_GAIN_DIVISOR = 16;

}  // namespace

void VblankPredictor::setPeriod(std::uint64_t periodNs) {
    if (periodNs != nominalNs_) {
        nominalNs_ = periodNs;
        periodNs_ = periodNs;
    }
}

void VblankPredictor::observe(std::uint64_t vblankNs) {
    if (!seen_ || periodNs_ == 0) {
        anchorNs_ = vblankNs;
        seen_ = true;
        return;
    }
    const std::uint64_t after = firstAtOrAfter(vblankNs);
    const std::uint64_t before = after >= periodNs_ ? after - periodNs_ : after;
    const std::uint64_t nearest = after - vblankNs <= vblankNs - before ? after : before;
    const auto error = static_cast<std::int64_t>(vblankNs) - static_cast<std::int64_t>(nearest);
    const auto period = static_cast<std::int64_t>(periodNs_);
    if (error > period / LOST_DIVISOR || -error > period / LOST_DIVISOR || nearest < anchorNs_) {
        anchorNs_ = vblankNs;
        return;
    }
    // The error grew over the periods since the last return.
    const auto periods = std::max<std::int64_t>(
        1, static_cast<std::int64_t>((nearest - anchorNs_ + periodNs_ / 2) / periodNs_));
    const auto nominal = static_cast<std::int64_t>(nominalNs_);
    const std::int64_t refined =
        std::clamp(period + error / (PERIOD_GAIN_DIVISOR * periods),
                   nominal - nominal / TOLERANCE_DIVISOR, nominal + nominal / TOLERANCE_DIVISOR);
    periodNs_ = static_cast<std::uint64_t>(refined);
    anchorNs_ =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(nearest) + error / PHASE_GAIN_DIVISOR);
}

std::uint64_t VblankPredictor::firstAtOrAfter(std::uint64_t nanoseconds) const {
    if (nanoseconds <= anchorNs_) {
        return anchorNs_ - (anchorNs_ - nanoseconds) / periodNs_ * periodNs_;
    }
    const std::uint64_t periods = (nanoseconds - anchorNs_ + periodNs_ - 1) / periodNs_;
    return anchorNs_ + periods * periodNs_;
}

}  // namespace orvanth
