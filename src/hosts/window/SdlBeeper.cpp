#include "hosts/window/SdlBeeper.h"

#include <filesystem>
#include <system_error>

namespace orvanth {

namespace {
constexpr std::int16_t TONE_AMPLITUDE = 4000;
constexpr Uint64 DEVICE_BUFFER_MILLISECONDS = 100;
}  // namespace

SdlBeeper::SdlBeeper() {
    // Sound servers first; ALSA only where the machine has a sound card, as
    // without one it fills standard error with complaints. SDL_AUDIODRIVER,
    // when set, still decides.
    std::error_code noError;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, std::filesystem::exists("/dev/snd", noError)
                                          ? "pulseaudio,pipewire,alsa"
                                          : "pulseaudio,pipewire");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;  // no audio driver: silent
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;  // no audio device: silent
    }
    const int samples = obtained.freq * TONE_MILLISECONDS / 1000;
    const int halfPeriod = obtained.freq / (2 * TONE_HERTZ);
    tone_.resize(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        tone_[static_cast<std::size_t>(i)] =
            (i / halfPeriod) % 2 == 0 ? TONE_AMPLITUDE : static_cast<std::int16_t>(-TONE_AMPLITUDE);
    }
}

SdlBeeper::~SdlBeeper() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlBeeper::beep() {
    if (device_ == 0 || SDL_GetQueuedAudioSize(device_) != 0) {
        return;
    }
    SDL_QueueAudio(device_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(std::int16_t)));
    SDL_PauseAudioDevice(device_, 0);
    // The queue empties into the device's own buffer a little before the
    // tone has sounded to its end.
    quietAfterTicks_ = SDL_GetTicks64() + TONE_MILLISECONDS + DEVICE_BUFFER_MILLISECONDS;
    playing_ = true;
}

void SdlBeeper::idle() {
    if (playing_ && SDL_GetQueuedAudioSize(device_) == 0 && SDL_GetTicks64() >= quietAfterTicks_) {
        SDL_PauseAudioDevice(device_, 1);
        playing_ = false;
    }
}

}  // namespace orvanth
