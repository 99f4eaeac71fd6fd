#pragma once

#include <optional>
#include <string>

#include "main/OrvanthOptions.h"

namespace orvanth {

// The hosts an orvanth is built with: the window needs SDL2, the terminal
// zlib, and a build may have either or both.
struct BuiltHosts {
    bool window = false;
    bool terminal = false;
};

// What orvanth finds around it when it starts.
struct Surroundings {
    bool display = false;   // DISPLAY or WAYLAND_DISPLAY names one
    bool terminal = false;  // standard input and output are a terminal
};

// What is around this process now.
Surroundings lookAround();

enum class Host { Window, Terminal };

// Where orvanth runs, and the one line it says first on standard error.
struct HostChoice {
    std::optional<Host> host;  // none: it cannot run as asked, and `line` says why
    std::string line;          // empty: nothing to say
};

// The terminal when asked for, the window when asked for one of its
// options, else the window, but the terminal by itself (saying so) when
// there is no display and standard input and output are a terminal. A
// build without the host asked for, or without the window where the window
// would run, refuses in one line.
HostChoice chooseHost(const OrvanthOptions& options, Surroundings around, BuiltHosts built);

}  // namespace orvanth
