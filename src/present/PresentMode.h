#pragma once

#include <optional>
#include <string_view>

namespace orvanth {

// How the window puts the emulated display's pictures on the monitor.
enum class PresentMode {
    Auto,      // the choice a careful user would make from what is known of the display
    Exact,     // each picture at its own refresh instant, not waiting for vertical blank
    Vsync,     // at each vertical blank, the newest picture whose instant has passed
    Multiply,  // each picture several times, evenly, for variable-rate monitors
    Host,      // the emulated display at the monitor's rate, one picture a vertical blank
};

// The mode's name on the command line ("auto", "exact", "vsync", "multiply",
// "host"), and the mode of a name; none for a name that is not one.
std::string_view presentModeName(PresentMode mode);
std::optional<PresentMode> presentModeNamed(std::string_view name);

// The names, in the order --help lists them, separated by ", ".
std::string_view presentModeNames();

}  // namespace orvanth
