/*
 * Plays a tone by queueing samples to an SDL device, which the first beep opens. The samples are
 * computed once, at the rate the device really got, and queued again for each beep. beep() also
 * sets the earliest time at which idle() may pause the device, so idle() has to be called
 * repeatedly afterwards.
 */
#include "hosts/window/audio/SdlBeeper.h"

#include <string>

#include "hosts/common/BeepTone.h"
#include "hosts/window/audio/AudioDrivers.h"

namespace orvanth {

namespace {
constexpr Uint64 DEVICE_BUFFER_MILLISECONDS = 100;
}  // namespace

void SdlBeeper::open() {
    // Set before anything can fail, so a failed opening is not tried again at each beep.
    tried_ = true;
    // SDL_AUDIODRIVER, when set, still decides.
    const std::string drivers = AudioDrivers::preferred(AudioDrivers::thisMachine());
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;  // no audio driver: silent
    }
    subsystemUp_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    // Only the rate may differ from the one wanted; SDL converts the rest, so the samples can stay
    // 16-bit mono.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        return;  // no audio device: silent
    }
    const auto rate = static_cast<std::uint64_t>(obtained.freq);
    tone_.resize(BeepTone::samples(rate));
    for (std::size_t i = 0; i < tone_.size(); ++i) {
        tone_[i] = BeepTone::isHigh(i, rate) ? BeepTone::AMPLITUDE
                                             : static_cast<std::int16_t>(-BeepTone::AMPLITUDE);
    }
}

SdlBeeper::~SdlBeeper() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (subsystemUp_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlBeeper::beep() {
    if (!tried_) {
        open();
    }
    if (device_ == 0) {
        return;
    }
    SDL_QueueAudio(device_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(std::int16_t)));
    // SDL opens devices paused, and idle() pauses them again.
    SDL_PauseAudioDevice(device_, 0);
    // The queue empties into the device's own buffer a little before the
    // tone has sounded to its end.
    quietAfterTicks_ = SDL_GetTicks64() + BeepTone::MILLISECONDS + DEVICE_BUFFER_MILLISECONDS;
    playing_ = true;
}

void SdlBeeper::idle() {
    // An empty queue alone would cut off the tone's end.
    if (playing_ && SDL_GetQueuedAudioSize(device_) == 0 && SDL_GetTicks64() >= quietAfterTicks_) {
        SDL_PauseAudioDevice(device_, 1);
        playing_ = false;
    }
}

}  // namespace orvanth
