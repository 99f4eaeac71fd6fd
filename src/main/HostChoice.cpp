#include "main/HostChoice.h"

#include <unistd.h>

#include <cstdlib>

namespace orvanth {

Surroundings lookAround() {
    Surroundings around;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        around.display = around.display || (value != nullptr && *value != 0);
    }
    around.terminal = isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
    return around;
}

HostChoice chooseHost(const OrvanthOptions& options, Surroundings around, BuiltHosts built) {
    if (options.terminal) {
        if (!built.terminal) {
            return {std::nullopt,
                    "this orvanth was built without the terminal host (zlib), so it cannot "
                    "run in the terminal"};
        }
        return {Host::Terminal, {}};
    }
    // Asked for something only the window has, it never falls back to the
    // terminal, which would leave that undone without a word.
    if (!options.windowOption.empty()) {
        if (!built.window) {
            return {std::nullopt, options.windowOption +
                                      " is for the window, and this orvanth was built without "
                                      "the window host (SDL2)"};
        }
        return {Host::Window, {}};
    }
    if (around.terminal && built.terminal) {
        // Built without the window, the terminal is all there is: nothing to say.
        if (!built.window) {
            return {Host::Terminal, {}};
        }
        if (!around.display) {
            return {Host::Terminal, "no display, so it runs in this terminal"};
        }
    }
    if (!built.window) {
        return {std::nullopt,
                "this orvanth was built without the window host (SDL2), so it runs only in a "
                "terminal, and standard input and output are not one"};
    }
    return {Host::Window, {}};
}

}  // namespace orvanth
