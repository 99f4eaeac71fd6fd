#pragma once

#include <cstdint>

#include "pc/TickClock.h"

namespace orvanth {

// The PC speaker's beep as every host sounds it: the BIOS bell, a square
// wave of the timer's clock divided by 1331 (about 896 Hz), for a fifth of a
// second.
struct BeepTone {
    static constexpr std::uint64_t TIMER_DIVISOR = 1331;
    static constexpr double HERTZ = static_cast<double>(TickClock::TIMER_HZ) / TIMER_DIVISOR;
    static constexpr int MILLISECONDS = 200;
    // The wave's height in 16-bit samples: loud enough to hear, far from
    // full scale.
    static constexpr std::int16_t AMPLITUDE = 4000;

    // Whether sample `sample` of the tone, at `samplesPerSecond`, lies in
    // the wave's high half: the wave's own phase, so the pitch is exact at
    // any sample rate.
    static constexpr bool isHigh(std::uint64_t sample, std::uint64_t samplesPerSecond) {
        return (2 * sample * TickClock::TIMER_HZ / (TIMER_DIVISOR * samplesPerSecond)) % 2 == 0;
    }
    static constexpr std::uint64_t samples(std::uint64_t samplesPerSecond) {
        return samplesPerSecond * MILLISECONDS / 1000;
    }
};

}  // namespace orvanth
