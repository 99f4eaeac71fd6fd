#pragma once

#include <cstdint>

namespace orvanth {

// Which of the beeps the program asks for a host sounds, the same for every
// host: one at a time, each the whole BeepTone. A beep asked for while one
// sounds is let go, so that beeps never pile up behind a program that asks
// for them faster than they sound (a bell printed every frame, keys typed
// into a full keyboard buffer); the next one asked for after the tone has
// ended sounds again.
class BeepGate {
public:
    // `asked` beeps were taken from the PC at host time `nowNs` (a clock that
    // only moves forward). True when the host is to sound one now.
    bool sound(int asked, std::uint64_t nowNs);

private:
    bool sounded_ = false;
    std::uint64_t quietAtNs_ = 0;  // when the last tone sounded ends
};

}  // namespace orvanth
