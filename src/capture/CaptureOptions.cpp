/*
 * Turns the command line into a checked CaptureOptions, or throws a usage error with one line of
 * explanation. The OPTIONS table pairs each option with a handler that stores its value in a
 * Reading and returns an empty string, or the text of what is wrong. Once the whole line is read,
 * parseCaptureOptions() checks the rules that involve more than one option, since options may come
 * in any order. The help and version texts are only handed out here; printing them is left to the
 * caller.
 */
#include "capture/CaptureOptions.h"

#include <array>

#include "BuildVersion.h"
#include "capture/CaptureError.h"
#include "capture/TextPictureNames.h"
#include "commandline/OptionTable.h"
#include "keyscript/KeyScript.h"
#include "text/ShownText.h"
#include "text/WholeNumber.h"
#include "video/VideoFormat.h"

namespace orvanth::capture {

namespace {

// A raw string, so the \n and the line-ending backslashes of the example reach the reader as
// typed. Limits such as 2000000000 and "1 to 4" are written out as digits: nothing ties them to
// FRAME_NUMBERS or MAX_SCALE, so a changed limit or option has to be changed here too.
constexpr std::string_view HELP_TEXT = R"(Usage: orvanth-capture [OPTION]...
Flies Orvanth on a PC with no display: time is virtual (frame N is drawn at
N / 70.086 s however fast the machine is) and the keys come from a script.
Writes what the screen shows. The same script always gives the same files.

Options:
  --keys FILE      read the key script from FILE ("-": standard input), or
                   from a flight's link as the page shares it (or a file
                   holding one); without one, Space starts the flight and
                   no key follows
  --frames N       stop after frame N (1 to 2000000000); the run also ends
                   when the program quits (a Q or Esc in the script). A run
                   with neither a limit nor a quit key is refused
  --png DIR        write each frame as DIR/frame-000001.png, frame-000002.png
                   and so on, named by the frame's number: 320 x 200, 8-bit
                   indexed, with the palette of that moment, so every pixel
                   keeps its palette index; the picture is the screen right
                   after the frame's lines are drawn, before its key is
                   polled. A pHYs chunk gives the pixels' 5:6 shape, so that
                   a viewer that reads it shows the picture at 4:3
  --every K        with --png, keep only frames K, 2K, 3K, ... (names keep
                   the frame's number)
  --gif FILE       write the run as an animated GIF at the display's true
                   pace: frames 1, 3, 5, ... each shown for two refreshes, as
                   delays of 3 and 2 hundredths of a second that add up to
                   the exact time (browsers slow delays under 2 hundredths)
  --scale N        PNG and GIF pictures N times as large (1 to 4), each
                   screen pixel an N x N block
  --aspect         PNG and GIF pictures at 4:3 in square pixels: each screen
                   pixel a 5 x 6 block (times N with --scale), 1600 x 1200
  --video FILE     write the run as a video, one picture per refresh at the
                   display's own rate (70.086 a second, exact in .mp4, to the
                   millisecond without drift in .webm and .mkv), in the
                   container FILE's extension names: .mp4 holds H.264 in
                   4:2:0, which browsers and phones play, its index first so
                   that it plays while it downloads; .webm holds VP9. Both
                   are 1600 x 1200, each screen pixel a 5 x 6 block (--scale
                   and --aspect do not change them). Not "-"
  --lossless       with --video (.mp4 or .mkv): the screen's own 320 x 200
                   pixels, every one exactly as drawn, with their 5:6 shape
                   declared so that players show them at 4:3
  --text FILE      write the start-up screen and the farewell screen as plain
                   text (UTF-8), one screen row a line, with a line holding
                   only a form feed between the two screens
  --text-png FILE  write the same two screens as 720 x 400 pictures, FILE
                   with -start and -end put before its extension, .png
                   when it has none (screens gives screens-start.png and
                   screens-end.png); not "-", as two pictures cannot go to
                   standard output
  --version        show the version
  -h, --help       show this help

An option's value may also follow an equals sign (--frames=500). Folders
are created as needed. Files appear under their names only when written
whole; Ctrl-C (SIGINT), SIGTERM and SIGHUP remove the unfinished ones and
end the run with status 130, 143 and 129, keeping the files already whole.
A reader of standard output that stops reading (| head) ends the run as
quietly, with status 141.
While a run goes on, a progress bar with the time left goes to standard
error when it is a terminal.

When --frames stops a run that has text-screen outputs, the tool then types
Esc to reach the farewell screen; those extra frames are not written.

Key script: one key a line; "#" starts a comment to the end of the line.
  start KEY   the key that answers "Press any key to begin..." (Space when
              there is no such line); it comes before the frame lines
  N KEY       KEY goes into the keyboard buffer just before frame N (1 to
              2000000000) polls the keyboard, so frame N takes it. Lines go
              in frame order; several lines for the same N queue their keys
              in order, and the program takes one a frame. The buffer holds
              15 keys: keys that find it full wait in the tool, in order, and
              go in at the next frames as the program takes keys out; at
              most 100000 keys may wait
KEY is one printable character as itself (F, a, +, 5; write # as 0x23) or a
name: Up Down Left Right Esc Enter Space Backspace Tab F1..F12 Alt+F1..Alt+F12
Ctrl+A..Ctrl+Z (names ignore case), or raw bytes: 0xNN for one character,
0x00,0xNN for an extended key with scan code NN. Pause holds the program,
its frames showing the same screen, until the next key, which is not taken;
Pause cannot answer the prompt. A line is at most 4096
bytes. Any other line is an error that names its line. The script is read
as the flight goes; a script file is read through once before the flight,
so that its errors come before any file is written.

Exit status: 0 when every output was written, 1 when one could not be
written, 2 for bad usage (options, key script, an input that cannot be
read), 128 + the signal's number when a signal ended the run.

Example: turn right, speed up, fly 300 frames and quit; keep a GIF, every
100th frame as a PNG, and the text screens:
  printf 'start Space\n1 Right\n2 F\n3 F\n300 Q\n' |
      orvanth-capture --keys - --gif flight.gif --png frames --every 100 \
                      --text screens.txt
)";

// The command line read so far: the options, and whether those that need
// another to go with them were given.
struct Reading {
    CaptureOptions options;
    // A number alone cannot show that its option was given, because the user may type the very
    // value it has by default. These flags let the later checks refuse an option that would have
    // no effect.
    bool everyGiven = false;
    bool scaleGiven = false;
};

// A file or folder name, kept as given.
template <std::string CaptureOptions::*path>
std::string takePath(Reading& reading, std::string_view, std::string_view value) {
    // The member is a template argument, so each path option gets its own plain function with the
    // signature the table needs. The later checks take an empty path to mean that the option was
    // not given.
    reading.options.*path = std::string(value);
    return {};
}

// The name and value are ignored: the option's presence is all that counts.
template <bool CaptureOptions::*flag>
std::string takeFlag(Reading& reading, std::string_view, std::string_view) {
    reading.options.*flag = true;
    return {};
}

// A whole number of `range` into `number`, or what is wrong with it.
template <typename Number>
std::string takeNumber(Number& number, std::string_view name, std::string_view text,
                       WholeNumberRange range) {
    // The number is stored only once it has been read and found in range, so on a mistake the
    // option keeps its earlier value. Number is deduced from the option's member, which only has
    // to accept an int.
    const std::optional<int> value = readWholeNumber(text, range);
    if (!value) {
        return wholeNumberMistake(name, text, range);
    }
    number = *value;
    return {};
}

// Starts at 1 because a scale of 0 would make each screen pixel a block of no size.
constexpr WholeNumberRange SCALES{1, MAX_SCALE};

// What is wrong with asking for a video in `path` (with --lossless when
// `lossless` is set), for a usage error; empty when the tool can write it.
std::string videoFormatMistake(std::string_view path, bool lossless) {
    // The extension and the lossless choice are judged together: flight.webm is accepted on its
    // own but refused with --lossless, and flight.mkv the other way round. A null result means
    // that no format fits the pair.
    if (video::videoFormatFor(path, lossless) != nullptr) {
        return {};
    }
    const std::string shown = quotedText(path);
    if (lossless) {
        return "--video " + shown + ": a lossless video is written as .mp4 or .mkv";
    }
    return "--video " + shown +
           ": the extension names no video the tool writes (.mp4, .webm; with --lossless .mp4, "
           ".mkv)";
}

// The row count is part of the type: an extra row without a larger count does not compile, and a
// count larger than the rows leaves blank entries at the end. Handlers report a bad value by
// returning text and do not throw. The rows with .endsReading are the two whose flags make
// parseCaptureOptions() return early.
constexpr std::array<Option<Reading>, 13> OPTIONS = {{
    {{.name = "--keys", .takesValue = true}, takePath<&CaptureOptions::keysPath>},
    {{.name = "--frames", .takesValue = true},
     [](Reading& reading, std::string_view name, std::string_view value) {
         return takeNumber(reading.options.frames, name, value, FRAME_NUMBERS);
     }},
    {{.name = "--png", .takesValue = true}, takePath<&CaptureOptions::pngFolder>},
    {{.name = "--every", .takesValue = true},
     [](Reading& reading, std::string_view name, std::string_view value) {
         reading.everyGiven = true;
         return takeNumber(reading.options.every, name, value, FRAME_NUMBERS);
     }},
    {{.name = "--gif", .takesValue = true}, takePath<&CaptureOptions::gifPath>},
    {{.name = "--scale", .takesValue = true},
     [](Reading& reading, std::string_view name, std::string_view value) {
         reading.scaleGiven = true;
         return takeNumber(reading.options.scale, name, value, SCALES);
     }},
    {{.name = "--aspect"}, takeFlag<&CaptureOptions::evenAspect>},
    {{.name = "--video", .takesValue = true}, takePath<&CaptureOptions::videoPath>},
    {{.name = "--lossless"}, takeFlag<&CaptureOptions::lossless>},
    {{.name = "--text", .takesValue = true}, takePath<&CaptureOptions::textPath>},
    {{.name = "--text-png", .takesValue = true}, takePath<&CaptureOptions::textPngPath>},
    {{.name = "--version", .endsReading = true}, takeFlag<&CaptureOptions::version>},
    {{.name = "--help", .shortName = "-h", .endsReading = true}, takeFlag<&CaptureOptions::help>},
}};

}  // namespace

// The view points into a string literal, so it stays valid for the whole run.
std::string_view captureHelpText() { return HELP_TEXT; }

// The three pieces are joined when compiled, so ORVANTH_VERSION has to be a string literal.
std::string captureVersionText() { return "orvanth-capture " ORVANTH_VERSION "\n"; }

// The checks run in a fixed order and the first that fails throws, so the user sees one mistake at
// a time. They change no option; the result is what the handlers stored.
CaptureOptions parseCaptureOptions(int argc, const char* const* argv) {
    Reading reading;
    if (const std::string mistake = readOptions(OPTIONS, reading, argc, argv); !mistake.empty()) {
        throw usageError(mistake);
    }
    const CaptureOptions& options = reading.options;
    // Help and version skip the checks below, so "--every 5 --help" still shows the help instead
    // of complaining that --png is missing.
    if (options.help || options.version) {
        return options;
    }
    if (reading.everyGiven && options.pngFolder.empty()) {
        throw usageError("--every needs --png");
    }
    // Either picture output is enough. A video does not count, because its picture size is fixed
    // whatever these two options say.
    if ((reading.scaleGiven || options.evenAspect) && options.pngFolder.empty() &&
        options.gifPath.empty()) {
        // When both options were given, the message names --scale.
        throw usageError(std::string(reading.scaleGiven ? "--scale" : "--aspect") +
                         " needs --png or --gif");
    }
    // The call's result is not used, so a refused name can only come out of it as an exception.
    if (!options.textPngPath.empty()) {
        checkTextPictureName(options.textPngPath);
    }
    // Without this check a lone --lossless would pass unnoticed, because the format check below
    // runs only when there is a video path.
    if (options.lossless && options.videoPath.empty()) {
        throw usageError("--lossless needs --video");
    }
    // Tested before the format, so that "-" gets its real reason and not a complaint about its
    // extension. Standard output may be a pipe, which cannot be gone back over.
    if (options.videoPath == "-") {
        throw usageError("--video: not \"-\", as a video is finished by going back over it");
    }
    // This cannot be done while --video is being read, because --lossless may still follow it on
    // the command line.
    if (!options.videoPath.empty()) {
        if (const std::string mistake = videoFormatMistake(options.videoPath, options.lossless);
            !mistake.empty()) {
            throw usageError(mistake);
        }
    }
    // Comes last so that more specific messages win: "--scale 2" alone is told that it needs --png
    // or --gif, while "--frames 300" alone ends up here.
    if (options.pngFolder.empty() && options.gifPath.empty() && options.videoPath.empty() &&
        !options.wantsTextScreens()) {
        throw usageError("nothing to write: give --png, --gif, --video, --text or --text-png");
    }
    // A run without --frames passes, because whether the key script holds a quit key cannot be
    // told from the command line.
    return options;
}

}  // namespace orvanth::capture
