#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hosts/terminal/TerminalGraphics.h"
#include "picture/PictureScaling.h"
#include "present/PresentMode.h"

namespace orvanth {

// What orvanth's command line asks for. An empty path: not wanted.
struct WindowOptions {
    bool help = false;
    bool version = false;
    bool fullScreen = false;
    bool terminal = false;  // in the terminal, not in a window
    TerminalGraphics terminalGraphics = TerminalGraphics::Detect;
    std::optional<int> scale;  // the first window size in units of 320 x 240
    PictureScaling scaling = PictureScaling::Sharp;
    PresentMode present = PresentMode::Auto;  // how pictures meet the monitor's refresh
    std::string recordPath;                   // the keys flown, as a key script
    bool force = false;                       // --record may write over a file
    std::string playPath;                     // a key script to fly
    std::string screenshotFolder;             // where Print Screen writes its pictures
    // The first option given that only the window has (--scale, --record, ...),
    // or empty: with one, orvanth never runs in the terminal instead.
    std::string windowOption;

    static constexpr int MAX_SCALE = 16;
};

// The command line read, or the one line that says what is wrong with it.
struct ParsedWindowOptions {
    WindowOptions options;
    std::string error;  // empty when the command line is good
};

// Reads the command line (argv[0] is the program's name). An unknown option,
// a missing or bad value, an option given twice and an option of the window
// with --terminal are errors; after --help or --version nothing else is
// checked.
ParsedWindowOptions parseWindowOptions(int argc, const char* const* argv);

// The text of --help.
std::string_view windowHelpText();

// The exit status for a command line that is not understood.
inline constexpr int EXIT_BAD_COMMAND_LINE = 2;

}  // namespace orvanth
