/*
 * Sounds a beep only when none is still sounding on the host's clock.
 */
#include "hosts/common/BeepGate.h"

#include "hosts/common/BeepTone.h"
#include "pc/Nanoseconds.h"

namespace orvanth {

namespace {
constexpr std::uint64_t TONE_NS =
    static_cast<std::uint64_t>(BeepTone::MILLISECONDS) * NANOSECONDS_PER_MILLISECOND;
}  // namespace

bool BeepGate::sound(int asked, std::uint64_t nowNs) {
    if (asked <= 0 || (sounded_ && nowNs < quietAtNs_)) {
        return false;
    }
    sounded_ = true;
    // Refused beeps leave this time alone, so they never lengthen the silence.
    quietAtNs_ = nowNs + TONE_NS;
    return true;
}

}  // namespace orvanth
