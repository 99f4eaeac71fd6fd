#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvanth::capture {

// What the command line asks for. An empty path means that output is not
// wanted.
struct CaptureOptions {
    bool help = false;
    std::string keysPath;       // the key script; "-" is standard input
    std::optional<int> frames;  // stop after this frame
    std::string pngFolder;      // one PNG per kept frame
    int every = 1;              // keep frames every, 2 every, ...
    std::string gifPath;        // the whole run as an animated GIF
    std::string textPath;       // the text screens as plain text
    std::string textPngPath;    // the text screens as pictures

    bool wantsTextScreens() const { return !textPath.empty() || !textPngPath.empty(); }
};

// Reads the command line (argv[0] is the program's name). Throws a usage
// error for an unknown option, a missing or bad value, or an option given
// twice.
CaptureOptions parseCaptureOptions(int argc, const char* const* argv);

// The text of --help.
std::string_view captureHelpText();

}  // namespace orvanth::capture
