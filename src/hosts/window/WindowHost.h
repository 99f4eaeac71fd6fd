#pragma once

#include "hosts/window/WindowSettings.h"

namespace orvanth {

// Runs the whole program in one desktop window titled "Orvanth", from the
// start-up key list to the farewell, and returns the exit code: the
// program's own when it ends, 0 when the window is closed or the process is
// interrupted. At exit the final text screen's non-empty lines go to
// standard output. When no window can be opened it says why on standard
// error, in one line, and returns 1; a key script to play or record that
// cannot be opened is one line too, and EXIT_BAD_COMMAND_LINE.
int runInWindow(const WindowSettings& settings);

}  // namespace orvanth
