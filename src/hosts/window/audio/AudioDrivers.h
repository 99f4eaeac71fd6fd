#pragma once

#include <string>

namespace orvanth {

// Which of SDL's audio back ends the beeper tries, in order. Audio opens
// only when the first beep is due, since most flights never beep.
//
// Back ends that leave nothing on the disk come first: PipeWire, and ALSA
// where the machine has a sound card (without one ALSA fills standard error
// with complaints). The PulseAudio client makes folders of its own, in HOME
// (creating HOME itself when it is missing) and, without a session's
// runtime folder, in /tmp; so it is tried only where the session has a
// runtime folder and HOME exists, as on any desktop with a sound server.
// When HOME is missing or read-only, nothing is written there.
class AudioDrivers {
public:
    struct Machine {
        bool hasSoundDevices = false;   // /dev/snd
        bool hasRuntimeFolder = false;  // XDG_RUNTIME_DIR names a folder
        bool homeIsWritableFolder = false;
    };

    // The drivers for SDL's hint, comma-separated.
    static std::string preferred(const Machine& machine);
    // The facts of this machine and session.
    static Machine thisMachine();
};

}  // namespace orvanth
