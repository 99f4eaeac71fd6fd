#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "hosts/common/KeyRepeat.h"
#include "hosts/common/PadKeys.h"

namespace orvanth {

class EmulatedPc;

// Gamepads through SDL's game controller support, into the PC's keyboard
// buffer with the mapping every host shares (PadKeys). A pad plugged in
// during the flight is opened as it comes; several may be in use at once.
class SdlGamepad {
public:
    explicit SdlGamepad(EmulatedPc& pc) : pc_(pc) {}
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // A controller event; anything else is left alone.
    void handle(const SDL_Event& event);
    // The repeat of a held control, when one is due by `nowMs` (SDL's ticks).
    void update(std::uint64_t nowMs);

private:
    // One open pad and what it holds: its buttons, and where its left stick
    // is in per cent of its travel.
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        PadControls buttons = 0;
        int acrossPercent = 0;
        int downPercent = 0;
    };

    int slotOf(SDL_JoystickID id) const;
    void open(int deviceIndex);
    void close(int slot, std::uint64_t nowNs);
    void report(int slot, std::uint64_t nowNs);

    EmulatedPc& pc_;
    PadInput input_;
    KeyRepeat repeat_;
    std::array<Pad, PadInput::MAX_PADS> pads_{};
};

}  // namespace orvanth
