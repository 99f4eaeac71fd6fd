#pragma once

#include <cstdio>

namespace orvanth {

class EmulatedPc;

// The text screen as a terminal shows it, so that what the program left on
// the screen stays in the terminal after the run: when the window closes,
// or when the terminal host gives the terminal back.
class TerminalEcho {
public:
    // Writes the PC's text screen to `out` as UTF-8 lines (see ScreenText);
    // nothing in the graphics mode.
    static void echo(const EmulatedPc& pc, std::FILE* out);
};

}  // namespace orvanth
