#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace orvanth {

class EmulatedPc;

// The text screen as a terminal shows it, so that what the program left on
// the screen stays in the terminal after the window closes.
class TerminalEcho {
public:
    // Writes the PC's text screen to `out`, one UTF-8 line a non-empty row;
    // nothing in the graphics mode.
    static void echo(const EmulatedPc& pc, std::FILE* out);
    // Appends one screen row, given as PC characters (code page 437), as a
    // UTF-8 line with its line end. NUL shows as a blank.
    static void appendRow(std::string& out, std::string_view pcCharacters);
};

}  // namespace orvanth
