#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvanth::capture {

// What the command line asks for. An empty path means that output is not
// wanted.
struct CaptureOptions {
    bool help = false;
    bool version = false;
    std::string keysPath;       // the key script; "-" is standard input
    std::optional<int> frames;  // stop after this frame
    std::string pngFolder;      // one PNG per kept frame
    int every = 1;              // keep frames every, 2 every, ...
    std::string gifPath;        // the whole run as an animated GIF
    std::string textPath;       // the text screens as plain text
    std::string textPngPath;    // the text screens as pictures
    std::string videoPath;      // the whole run as a video, in the container its extension names
    bool lossless = false;      // the video holds the screen's own pixels, unchanged
    int scale = 1;              // each screen pixel a scale x scale block in PNG and GIF
    bool evenAspect = false;    // blocks of the screen pixel's shape: pictures at 4:3

    bool wantsTextScreens() const { return !textPath.empty() || !textPngPath.empty(); }
};

// The largest --scale: with --aspect, 6400 x 4800 pictures.
inline constexpr int MAX_SCALE = 4;

// Reads the command line (argv[0] is the program's name). Throws a usage
// error for an unknown option, a missing or bad value, a number out of its
// range, or an option given twice; after --help or --version nothing else
// is read.
CaptureOptions parseCaptureOptions(int argc, const char* const* argv);

// The text of --help.
std::string_view captureHelpText();

// The text of --version.
std::string captureVersionText();

}  // namespace orvanth::capture
