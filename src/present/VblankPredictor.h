#pragma once

#include <cstdint>

namespace orvanth {

// When the monitor's next vertical blanks come, from its nominal rate and
// the moments presents that waited for them returned. The rate a display
// mode gives is often rounded (60 for 59.94 Hz), and each return comes a
// little after its vertical blank, so phase and period follow the returns a
// little at a time, as a phase-locked loop does.
class VblankPredictor {
public:
    // The nominal period; 0 when the rate is not known. The phase is kept.
    void setPeriod(std::uint64_t periodNs);
    std::uint64_t period() const { return periodNs_; }

    // A present that waited for vertical blank returned at this time.
    void observe(std::uint64_t vblankNs);

    // Whether the next vertical blanks can be told: a period and one
    // vertical blank seen.
    bool known() const { return periodNs_ > 0 && seen_; }
    // The first predicted vertical blank at or after this time. Only when known().
    std::uint64_t firstAtOrAfter(std::uint64_t nanoseconds) const;

private:
    std::uint64_t periodNs_ = 0;
    std::uint64_t nominalNs_ = 0;
    std::uint64_t anchorNs_ = 0;
    bool seen_ = false;
};

}  // namespace orvanth
