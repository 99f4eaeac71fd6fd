#pragma once

#include <SDL.h>

#include <cstdint>

#include "hosts/window/GamepadKeys.h"

namespace orvanth {

class EmulatedPc;

// Gamepads through SDL's game controller support, into the PC's keyboard
// buffer as GamepadKeys maps them. A pad plugged in during the flight is
// opened as it comes; several may be in use at once.
class SdlGamepad {
public:
    explicit SdlGamepad(EmulatedPc& pc) : pc_(pc) {}
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // A controller event; anything else is left alone.
    void handle(const SDL_Event& event);
    // The repeats of held controls that are due.
    void update(std::uint64_t nowMs);

private:
    void press(PcKey key);

    static constexpr int MAX_PADS = 8;
    EmulatedPc& pc_;
    GamepadKeys keys_;
    SDL_GameController* pads_[MAX_PADS] = {};
};

}  // namespace orvanth
