#pragma once

#include "hosts/terminal/TerminalOptions.h"

namespace orvanth {

// Runs the whole program in the terminal on standard input and output, from
// the start-up key list to the farewell, which stays in the terminal as
// text. Returns the exit code: the program's own when it ends, 0 when
// interrupted, terminated or hung up, 1 when there is no terminal (said in
// one line on standard error) or the terminal stopped taking output.
int runInTerminal(const TerminalOptions& options);

}  // namespace orvanth
