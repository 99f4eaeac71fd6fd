#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace orvanth {

// The PC speaker's beep through SDL audio: a short square tone. A beep asked
// for while one sounds is not queued after it, so beeps never pile up. With
// no audio device the beeper stays silent.
class SdlBeeper {
public:
    static constexpr int TONE_HERTZ = 896;  // the BIOS bell: 1193182 / 1331
    static constexpr int TONE_MILLISECONDS = 200;

    SdlBeeper();
    ~SdlBeeper();
    SdlBeeper(const SdlBeeper&) = delete;
    SdlBeeper& operator=(const SdlBeeper&) = delete;

    void beep();
    // Pauses the device once a tone has played, so that it costs nothing idle.
    void idle();

private:
    SDL_AudioDeviceID device_ = 0;
    std::vector<std::int16_t> tone_;  // made once, when the device opens
    bool playing_ = false;
    Uint64 quietAfterTicks_ = 0;
};

}  // namespace orvanth
