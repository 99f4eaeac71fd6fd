/*
 * Turns facts about the machine and session into SDL's comma-separated driver list, with the facts
 * gathered apart from the choice.
 */
#include "hosts/window/audio/AudioDrivers.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace orvanth {

namespace {

bool isFolder(const char* path) {
    std::error_code noError;
    // With an error_code, is_directory answers false instead of throwing when the path cannot be
    // examined.
    return path != nullptr && *path != 0 && std::filesystem::is_directory(path, noError);
}

}  // namespace

std::string AudioDrivers::preferred(const Machine& machine) {
    std::string drivers = "pipewire";
    if (machine.hasRuntimeFolder && machine.homeIsWritableFolder) {
        drivers += ",pulseaudio";
    }
    // With sound devices but no runtime folder the list is "pipewire,alsa".
    if (machine.hasSoundDevices) {
        drivers += ",alsa";
    }
    return drivers;
}

AudioDrivers::Machine AudioDrivers::thisMachine() {
    const char* home = std::getenv("HOME");
    return Machine{
        .hasSoundDevices = isFolder("/dev/snd"),
        .hasRuntimeFolder = isFolder(std::getenv("XDG_RUNTIME_DIR")),
        .homeIsWritableFolder = isFolder(home) && access(home, W_OK) == 0,
    };
}

}  // namespace orvanth
