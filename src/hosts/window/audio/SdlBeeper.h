#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace orvanth {

// The PC speaker's beep (BeepTone) through SDL audio. Audio opens at the
// first beep, with the back ends AudioDrivers prefers, so that a flight that
// never beeps never touches the sound system. Which beeps sound is the
// BeepGate's to say. With no audio device the beeper stays silent.
class SdlBeeper {
public:
    SdlBeeper() = default;
    ~SdlBeeper();
    SdlBeeper(const SdlBeeper&) = delete;
    SdlBeeper& operator=(const SdlBeeper&) = delete;

    void beep();
    // Pauses the device once a tone has played, so that it costs nothing idle.
    void idle();

private:
    void open();

    bool tried_ = false;  // audio was asked for once, whether it opened or not
    bool subsystemUp_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::vector<std::int16_t> tone_;  // made once, when the device opens
    bool playing_ = false;
    Uint64 quietAfterTicks_ = 0;
};

}  // namespace orvanth
