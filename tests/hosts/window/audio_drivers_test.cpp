// The beeper's audio back ends: those that leave nothing on the disk first,
// and the PulseAudio client only where its folders are the session's own.

#include <gtest/gtest.h>

#include "hosts/window/audio/AudioDrivers.h"

namespace {

using orvanth::AudioDrivers;

TEST(AudioDrivers, PreferBackEndsThatWriteNothing) {
    struct Case {
        const char* what;
        AudioDrivers::Machine machine;
        const char* drivers;
    };
    // clang-format off
    const Case cases[] = {
        {"a desktop with a sound card",   {true,  true,  true},  "pipewire,pulseaudio,alsa"},
        {"a desktop without a sound card", {false, true, true},  "pipewire,pulseaudio"},
        {"HOME missing or read-only",     {true,  true,  false}, "pipewire,alsa"},
        {"no session runtime folder",     {true,  false, true},  "pipewire,alsa"},
        {"a bare server",                 {false, false, false}, "pipewire"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(AudioDrivers::preferred(c.machine), c.drivers) << c.what;
    }
}

}  // namespace
