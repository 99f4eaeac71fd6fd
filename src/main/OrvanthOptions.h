#pragma once

#include <string>
#include <string_view>

#include "hosts/terminal/TerminalOptions.h"
#include "hosts/window/WindowSettings.h"

namespace orvanth {

// What orvanth's command line asks for: the host to run in and what each
// host is asked for.
struct OrvanthOptions {
    bool help = false;
    bool version = false;
    bool terminal = false;  // in the terminal, not in a window
    // The first option given that only the window has (--scale, --record, ...),
    // or empty: with one, orvanth never runs in the terminal instead.
    std::string windowOption;
    WindowSettings window;
    TerminalOptions terminalOptions;
};

// The command line read, or the one line that says what is wrong with it.
struct ParsedOrvanthOptions {
    OrvanthOptions options;
    std::string error;  // empty when the command line is good
};

// Reads the command line (argv[0] is the program's name). An unknown option,
// a missing or bad value, an option given twice and an option of the window
// with --terminal are errors; after --help or --version nothing else is
// checked.
ParsedOrvanthOptions parseOrvanthOptions(int argc, const char* const* argv);

// The text of --help.
std::string_view orvanthHelpText();

}  // namespace orvanth
