#pragma once

#include "hosts/window/WindowOptions.h"

namespace orvanth {

// Runs the whole program in one desktop window titled "Orvanth", from the
// start-up key list to the farewell, and returns the exit code: the
// program's own when it ends, 0 when the window is closed or the process is
// interrupted. At exit the final text screen's non-empty lines go to
// standard output. When no window can be opened it says why on standard
// error, in one line, and returns 1. The options are the command line's.
int runInWindow(const WindowOptions& options);

}  // namespace orvanth
