/*
 * Turns the command line and the settings file into one OrvanthOptions, and writes such options
 * back as settings text. The OPTIONS table joins an option's name to the function that takes its
 * value and, where a settings file may hold it, to one that shows it; reading and printing both go
 * through that table. A take function returns an empty string once its value is stored, or else
 * the mistake in words. parseOrvanthOptions reads the command line to learn which file to read,
 * then the file, then the command line again over it.
 */
#include "main/OrvanthOptions.h"

#include <array>

#include "commandline/OptionTable.h"
#include "commandline/SettingsFile.h"
#include "hosts/common/UserConfigFolder.h"
#include "text/ShownText.h"
#include "text/WholeNumber.h"
#include "video/VideoFormat.h"

namespace orvanth {

namespace {

// A raw string: line breaks and quotes are printed as they stand, and the text begins right after
// the opening parenthesis so that no empty line comes first. Nothing here is built from OPTIONS,
// so a changed name, range or default has to be changed in both. The "last five" options that a
// settings file may not hold are the five marked commandLineOnly in the table, which must stay
// last for that sentence to hold.
constexpr std::string_view HELP_TEXT = R"(Usage: orvanth [OPTION]...
Flies Orvanth, the wireframe flight demo, in a window: the PC's 320 x 200
screen at 4:3, its keyboard and its 70 Hz display, exactly as it ran.

Options:
  --fullscreen         start in full screen (Alt+Enter toggles it)
  --scale N            make the first window N times 320 x 240 (1 to 16),
                       or as large as fits where the desktop is smaller
                       (one line says so); without it, the largest that
                       fits the desktop
  --scaling MODE       how the picture is scaled up to the window:
                         sharp    every pixel at the same size, its last
                                  fraction blended (the default)
                         integer  whole factors only, as near 4:3 as they
                                  come, with black borders
                         nearest  the nearest pixel: rows and columns of
                                  uneven size where the factor is not whole
  --look LOOK          how the picture looks in the window:
                         sharp    the PC's pixels as scaled (the default)
                         crt      as a VGA monitor showed them: 400
                                  scanlines with dark gaps between them,
                                  each pixel spread a little along its
                                  line, a faint glow around bright lines;
                                  drawn sharp where the picture is less
                                  than 1200 pixels high (one line says
                                  so) or the window is drawn by a graphics
                                  processor. Screenshots and videos stay
                                  the PC's pixels
  --present MODE       how the 70 Hz pictures meet the monitor's refresh:
                         auto      the best the monitor is known to allow
                                   (the default)
                         exact     each picture at its own instant, as
                                   soon as drawn; no waiting for the
                                   monitor, which may tear
                         vsync     at each refresh of the monitor, the
                                   newest picture; on a 60 Hz monitor one
                                   picture in seven is never shown
                         multiply  each picture two or more times, evenly,
                                   for variable-rate monitors (FreeSync,
                                   G-Sync) whose range stays above 70 Hz
                         host      THE PACE CHANGES: the PC's display
                                   runs at the monitor's rate, one picture
                                   at each of its refreshes, perfectly
                                   even, so the whole flight runs slower
                                   at 60 Hz and faster at 144 Hz, and the
                                   frame rate shows it
  --record FILE        write the keys flown to FILE as a key script, frame
                       by frame, as orvanth-capture --keys reads it; its
                       last comment says what ended the run (Q or Esc, the
                       window closed, a key ending --play, SIGINT, SIGTERM),
                       and an ending other than Q or Esc adds an Esc for
                       the next frame; a run ended at the start-up screen
                       records no flight. A file that holds something
                       already is refused (exit status 2)
  --force              let --record write over a file that holds something
  --play FILE          fly the key script FILE (or a flight's link as the
                       page shares it) at the true pace; any key or
                       closing the window ends it
  --screenshots DIR    where Print Screen puts its pictures (otherwise the
                       pictures folder, or the current folder)
  --screenshot-size SIZE
                       the pictures' size:
                         4:3      1600 x 1200 in square pixels, which every
                                  viewer shows at the right shape: each
                                  pixel of the graphics screen a 5 x 6
                                  block, still its palette (the default)
                         raw      the screen's own pixels, 320 x 200 or
                                  720 x 400, their shape declared in the
                                  file (which most viewers ignore)
  --videos DIR         where Ctrl+Alt+F5 puts its videos (otherwise the
                       videos folder, or the current folder)
  --video-format FORMAT
                       the videos' format: mp4 (H.264, 1600 x 1200, the
                       default), webm (VP9, 1600 x 1200) or mkv (lossless,
                       the screen's own 320 x 200 pixels)
  --terminal           run in this terminal instead of a window (without a
                       display, orvanth does so by itself)
  --terminal-graphics MODE
                       how the terminal shows the graphics screen, instead
                       of asking the terminal what it can do:
                         kitty    the kitty graphics protocol's pixels
                         sixel    sixel pixels
                         symbols  Unicode block symbols in colour
  --config FILE        read the settings from FILE instead of
                       $XDG_CONFIG_HOME/orvanth/orvanth.conf (by default
                       ~/.config/orvanth/orvanth.conf); the command line
                       overrides them
  --no-config          read no settings file
  --print-config       write every setting with its value, as a settings
                       file holds it, and exit
  -h, --help           show this help and exit
  --version            show the version and exit

An option's value may also follow an equals sign (--scale=2). The settings
file holds any of the options above but the last five, one a line:
  scaling = integer
  fullscreen = true

Keys (at the start-up screen, any key starts the flight):
  arrow keys           turn the craft
  F, B                 faster, slower
  S, C, V              stop; stop turning; stop and turn back to the start
  A                    the viewer follows the craft, or stops following it
  keypad 4 6 8 2 + -   drift the viewer (NumLock on; the main row's digits,
                       + and - work the same, for keyboards without a keypad)
  keypad 5             stop the viewer's drift
  Q, Esc               quit

The window's own keys (the program never sees them):
  Alt+Enter            full screen on or off
  Print Screen, Ctrl+F5
                       write the screen as a PNG picture, 1600 x 1200 (see
                       --screenshot-size): the graphics screen with its
                       palette, or the text screen scaled sharply; the
                       file's name goes to standard error
  Ctrl+Alt+F5, Ctrl+Shift+F5
                       start a video of the flight, or end it (the flight's
                       end ends it too): every frame drawn, at the
                       display's pace; its name goes to standard error.
                       Ctrl+Shift+F5 is for desktops that take Ctrl+Alt+F5
                       to switch to a text console

Gamepad:
  d-pad, left stick    arrow keys (turn the craft)
  A B X Y              F, B, S, C (faster, slower, stop, stop turning): the
                       bottom, right, left and top buttons, by place
  left stick button    V (reset the craft)
  right stick button   A (viewer follows the craft)
  shoulder buttons     drift the viewer forward (left) and back (right)
  Back, Start          Esc (quit)
  A control held repeats as a held key does; a pad plugged in while flying
  works at once.

Exit status: the program's own (0) when it ends, 0 when the window is
closed, 1 when no window can be opened, 2 for a bad command line.
)";

// The first option given that only the window has, noted once taken.
std::string noteWindowOption(OrvanthOptions& options, std::string_view name) {
    // `--look crt --scale 2` is remembered as `--look`. A name here is also how commandLineMistake
    // and chooseHost know that the window was asked for, and they put it in their messages.
    if (options.windowOption.empty()) {
        options.windowOption = name;
    }
    // No mistake, in the form the take functions return, so that they can end with this call.
    return {};
}

// Being given is all a flag says, so the value's parameter is left unnamed.
std::string takeFullScreen(OrvanthOptions& options, std::string_view name, std::string_view) {
    options.window.fullScreen = true;
    return noteWindowOption(options, name);
}

// Anything but a whole number from 1 to MAX_SCALE is refused before a member is touched, so a
// mistake leaves neither a scale nor a window option behind. The same range goes to the reading
// and to the message, which keeps the two in step.
std::string takeScale(OrvanthOptions& options, std::string_view name, std::string_view text) {
    constexpr WholeNumberRange SCALES{1, WindowSettings::MAX_SCALE};
    const std::optional<int> scale = readWholeNumber(text, SCALES);
    if (!scale) {
        return wholeNumberMistake(name, text, SCALES);
    }
    // The optional itself is assigned: a scale never given stays unset, which showScale tells
    // apart from any number.
    options.window.scale = scale;
    return noteWindowOption(options, name);
}

// pictureScalingNamed decides what is accepted, but the names in the message are written out here.
// A new scaling needs adding to this message, to the help text and to the table's description as
// well.
std::string takeScaling(OrvanthOptions& options, std::string_view name, std::string_view text) {
    const std::optional<PictureScaling> scaling = pictureScalingNamed(text);
    if (!scaling) {
        return std::string(name) + " needs sharp, integer or nearest, not " + quotedText(text);
    }
    options.window.scaling = *scaling;
    return noteWindowOption(options, name);
}

// Looks the name up, refuses or stores it, then notes the option, in the same order as
// takeScaling. The note is made whatever the value, so even `--look sharp`, the default, asks for
// the window and is refused beside --terminal.
std::string takeLook(OrvanthOptions& options, std::string_view name, std::string_view text) {
    const std::optional<PictureLook> look = pictureLookNamed(text);
    if (!look) {
        return std::string(name) + " needs sharp or crt, not " + quotedText(text);
    }
    options.window.look = *look;
    return noteWindowOption(options, name);
}

// The names in this message come from presentModeNames(), so they need no change here when a mode
// is added; the help text and the table's description still do.
std::string takePresent(OrvanthOptions& options, std::string_view name, std::string_view text) {
    const std::optional<PresentMode> mode = presentModeNamed(text);
    if (!mode) {
        return std::string(name) + " needs one of " + std::string(presentModeNames()) + ", not " +
               quotedText(text);
    }
    options.window.present = *mode;
    return noteWindowOption(options, name);
}

// A file or folder name of the window's, kept as given.
template <std::string WindowSettings::*path>
std::string takeWindowPath(OrvanthOptions& options, std::string_view name, std::string_view value) {
    // Copied into a string of its own, so the options do not depend on the text that `value`
    // views. The template argument picks the member, which lets one body serve --record, --play,
    // --screenshots and --videos. Whether the path can be used is not looked at here.
    options.window.*path = std::string(value);
    return noteWindowOption(options, name);
}

// The two names are compared exactly, so "RAW" is a mistake. There is no lookup function for this
// one: showScreenshotSize holds the same two names for the way back and has to change with it.
std::string takeScreenshotSize(OrvanthOptions& options, std::string_view name,
                               std::string_view text) {
    if (text == "4:3") {
        options.window.screenshotSize = ScreenshotSize::FourThree;
    } else if (text == "raw") {
        options.window.screenshotSize = ScreenshotSize::Raw;
    } else {
        return std::string(name) + " needs 4:3 or raw, not " + quotedText(text);
    }
    return noteWindowOption(options, name);
}

// The lookup is only a check. What is kept is the name itself, which showVideoFormat can write
// back as it is.
std::string takeVideoFormat(OrvanthOptions& options, std::string_view name, std::string_view text) {
    if (video::videoFormatNamed(text) == nullptr) {
        return std::string(name) + " needs " + std::string(video::VIDEO_FORMAT_NAMES) + ", not " +
               quotedText(text);
    }
    options.window.videoFormat = std::string(text);
    return noteWindowOption(options, name);
}

// Stored without asking for --record, which may come later on the command line; commandLineMistake
// looks at the pair once everything has been read.
std::string takeForce(OrvanthOptions& options, std::string_view name, std::string_view) {
    options.window.force = true;
    return noteWindowOption(options, name);
}

// Must not call noteWindowOption: with a window option noted, commandLineMistake would refuse
// --terminal on its own.
std::string takeTerminal(OrvanthOptions& options, std::string_view, std::string_view) {
    options.terminal = true;
    return {};
}

// Choosing the graphics chooses the terminal as well, so `--terminal-graphics sixel` needs no
// --terminal beside it, and `--terminal-graphics sixel --scale 2` is refused as a window option
// given to the terminal.
std::string takeTerminalGraphics(OrvanthOptions& options, std::string_view name,
                                 std::string_view text) {
    const std::optional<TerminalGraphics> graphics = terminalGraphicsNamed(text);
    if (!graphics) {
        return std::string(name) + " needs kitty, sixel or symbols, not " + quotedText(text);
    }
    options.terminalOptions.graphics = *graphics;
    options.terminal = true;
    return {};
}

// An empty configPath stands for no --config: both commandLineMistake and parseOrvanthOptions
// judge by that whether a file was named.
std::string takeConfig(OrvanthOptions& options, std::string_view, std::string_view value) {
    options.configPath = std::string(value);
    return {};
}

// Kept as a flag rather than acted on here, because it matters only once the whole command line is
// known: it sets aside the default file, and together with --config it is a mistake.
std::string takeNoConfig(OrvanthOptions& options, std::string_view, std::string_view) {
    options.noConfig = true;
    return {};
}

// Unlike --help and --version this does not cut the parsing short: the settings file is still read
// and merged, so what is printed can hold the file's values with the command line's over them.
std::string takePrintConfig(OrvanthOptions& options, std::string_view, std::string_view) {
    options.printConfig = true;
    return {};
}

// parseOrvanthOptions returns as soon as it sees this flag, before commandLineMistake and before
// the settings file. `--terminal --scale 2 --help` therefore gives the help and no complaint, and
// a damaged settings file cannot keep the help from being shown.
std::string takeHelp(OrvanthOptions& options, std::string_view, std::string_view) {
    options.help = true;
    return {};
}

// Ends the parsing early just as --help does, with no settings file read.
std::string takeVersion(OrvanthOptions& options, std::string_view, std::string_view) {
    options.version = true;
    return {};
}

// The values as a settings file writes them.
std::optional<std::string> shownFlag(bool given) { return given ? "true" : "false"; }

// Nothing, rather than an empty string, for a setting that has no value. The show functions below
// pass names and paths through here, so that an empty one counts as unset.
std::optional<std::string> shownValue(std::string_view value) {
    if (value.empty()) {
        return std::nullopt;
    }
    return std::string(value);
}

// The show side of a window flag, used for fullScreen and force. A flag has no unset state: one
// never given is shown with the value it has.
template <bool WindowSettings::*flag>
std::optional<std::string> showWindowFlag(const OrvanthOptions& options) {
    return shownFlag(options.window.*flag);
}

// The counterpart of takeWindowPath. OPTIONS must name the same member in both, or a path would be
// printed under another option's name.
template <std::string WindowSettings::*path>
std::optional<std::string> showWindowPath(const OrvanthOptions& options) {
    return shownValue(options.window.*path);
}

// Unset means that the window's size is chosen to fit the desktop, and no number could be written
// for that.
std::optional<std::string> showScale(const OrvanthOptions& options) {
    if (!options.window.scale) {
        return std::nullopt;
    }
    return std::to_string(*options.window.scale);
}

// Goes from the stored value back to a name. That name has to be one that pictureScalingNamed
// accepts, or the printed settings could not be read in again.
std::optional<std::string> showScaling(const OrvanthOptions& options) {
    return shownValue(pictureScalingName(options.window.scaling));
}

// Depends on pictureLookName and pictureLookNamed agreeing, as showScaling does on its own pair.
std::optional<std::string> showLook(const OrvanthOptions& options) {
    return shownValue(pictureLookName(options.window.look));
}

// The value as set, so `auto` is written as `auto` and not as the mode it leads to on some
// monitor.
std::optional<std::string> showPresent(const OrvanthOptions& options) {
    return shownValue(presentModeName(options.window.present));
}

// Whatever is not Raw is written as 4:3, so a third size would need a case of its own here.
std::optional<std::string> showScreenshotSize(const OrvanthOptions& options) {
    return shownValue(options.window.screenshotSize == ScreenshotSize::Raw ? "raw" : "4:3");
}

std::optional<std::string> showVideoFormat(const OrvanthOptions& options) {
    return shownValue(options.window.videoFormat);
}

// Also "true" when only --terminal-graphics was given, since takeTerminalGraphics sets the same
// member.
std::optional<std::string> showTerminal(const OrvanthOptions& options) {
    return shownFlag(options.terminal);
}

// Where the graphics value has an empty name, shownValue makes it unset, and the terminal is then
// asked what it can do.
std::optional<std::string> showTerminalGraphics(const OrvanthOptions& options) {
    return shownValue(terminalGraphicsName(options.terminalOptions.graphics));
}

// In the order --help lists them.
constexpr std::array<Option<OrvanthOptions>, 19> OPTIONS = {{
    {{.name = "--fullscreen"},
     takeFullScreen,
     showWindowFlag<&WindowSettings::fullScreen>,
     "start in full screen: true or false"},
    {{.name = "--scale", .takesValue = true},
     takeScale,
     showScale,
     "the first window N times 320 x 240, 1 to 16; unset, the largest that fits"},
    {{.name = "--scaling", .takesValue = true},
     takeScaling,
     showScaling,
     "how the picture is scaled up: sharp, integer or nearest"},
    {{.name = "--look", .takesValue = true},
     takeLook,
     showLook,
     "how the picture looks: sharp, or crt (a VGA monitor's scanlines)"},
    {{.name = "--present", .takesValue = true},
     takePresent,
     showPresent,
     "how the pictures meet the monitor: auto, exact, vsync, multiply or host"},
    {{.name = "--record", .takesValue = true, .takesPath = true},
     takeWindowPath<&WindowSettings::recordPath>,
     showWindowPath<&WindowSettings::recordPath>,
     "the key script to write the keys flown to"},
    {{.name = "--force"},
     takeForce,
     showWindowFlag<&WindowSettings::force>,
     "let record write over a file that holds something: true or false"},
    {{.name = "--play", .takesValue = true, .takesPath = true},
     takeWindowPath<&WindowSettings::playPath>,
     showWindowPath<&WindowSettings::playPath>,
     "the key script to fly at the true pace"},
    {{.name = "--screenshots", .takesValue = true, .takesPath = true},
     takeWindowPath<&WindowSettings::screenshotFolder>,
     showWindowPath<&WindowSettings::screenshotFolder>,
     "the folder of Print Screen's pictures; unset, the pictures folder"},
    {{.name = "--screenshot-size", .takesValue = true},
     takeScreenshotSize,
     showScreenshotSize,
     "Print Screen's pictures: 4:3 (1600 x 1200) or raw (the screen's own size)"},
    {{.name = "--videos", .takesValue = true, .takesPath = true},
     takeWindowPath<&WindowSettings::videoFolder>,
     showWindowPath<&WindowSettings::videoFolder>,
     "the folder of Ctrl+Alt+F5's videos; unset, the videos folder"},
    {{.name = "--video-format", .takesValue = true},
     takeVideoFormat,
     showVideoFormat,
     "the window's videos: mp4, webm or mkv"},
    {{.name = "--terminal"},
     takeTerminal,
     showTerminal,
     "run in the terminal instead of a window: true or false"},
    {{.name = "--terminal-graphics", .takesValue = true},
     takeTerminalGraphics,
     showTerminalGraphics,
     "the terminal's graphics: kitty, sixel or symbols; unset, as the terminal answers"},
    {{.name = "--config", .takesValue = true, .commandLineOnly = true}, takeConfig},
    {{.name = "--no-config", .commandLineOnly = true}, takeNoConfig},
    {{.name = "--print-config", .commandLineOnly = true}, takePrintConfig},
    {{.name = "--help", .shortName = "-h", .endsReading = true, .commandLineOnly = true}, takeHelp},
    {{.name = "--version", .endsReading = true, .commandLineOnly = true}, takeVersion},
}};

// What only the command line itself may get wrong, whatever the settings
// file holds, or nothing.
std::string commandLineMistake(const OrvanthOptions& options) {
    // takeTerminalGraphics sets `terminal` too, so this also catches `--terminal-graphics kitty
    // --look crt`. The message names the first window option given, here `--look`.
    if (options.terminal && !options.windowOption.empty()) {
        return options.windowOption + " is for the window, not the terminal";
    }
    // Only the command line has been read at this point, so --force there needs --record there: a
    // record path in the settings file does not satisfy it.
    if (options.window.force && options.window.recordPath.empty()) {
        return "--force goes with --record, which it lets write over a file";
    }
    // One says to read no file and the other names one; neither is given precedence over the
    // other.
    if (options.noConfig && !options.configPath.empty()) {
        return "--no-config goes against --config";
    }
    return {};
}

}  // namespace

std::string_view orvanthHelpText() { return HELP_TEXT; }

// Where neither argument leads to a folder the result is empty too, instead of a path starting at
// the root. parseOrvanthOptions takes an empty place.file as no file to read, so such a result can
// be passed on as it is.
std::string orvanthSettingsPath(const char* configHome, const char* home) {
    const std::string folder = userConfigFolder(configHome, home);
    return folder.empty() ? folder : folder + "/orvanth/orvanth.conf";
}

// A mistake, if there is one, is in `error`, and it has to be looked at before the options are
// used: on each return with a mistake, the options hold no more than what the command line gave,
// without the file's settings.
ParsedOrvanthOptions parseOrvanthOptions(int argc, const char* const* argv,
                                         const SettingsPlace& place) {
    // The command line alone first: what it asks for decides which file is
    // read, and its own mistakes are said whatever the file holds.
    ParsedOrvanthOptions parsed;
    // A reference into the result, so the early returns below already carry what the command line
    // asked for.
    OrvanthOptions& options = parsed.options;
    parsed.error = readOptions(OPTIONS, options, argc, argv);
    // The order matters: a mistake comes before --help, but --help comes before the check of
    // options that do not go together.
    if (!parsed.error.empty() || options.help || options.version) {
        return parsed;
    }
    if (parsed.error = commandLineMistake(options); !parsed.error.empty()) {
        return parsed;
    }
    // A file named by --config comes first, then --no-config, which gives an empty path, then the
    // default place. --config and --no-config cannot both be set here, since commandLineMistake
    // has refused that.
    const bool named = !options.configPath.empty();
    const std::string path = named ? options.configPath : options.noConfig ? "" : place.file;
    if (path.empty()) {
        return parsed;
    }
    const SettingsFileText file = readSettingsFile(path);
    // Having no settings file at the default place is the usual case and no mistake. When --config
    // named the file, its absence is not passed over here and goes on to the check of `mistake`.
    if (file.missing && !named) {
        return parsed;
    }
    if (!file.mistake.empty()) {
        parsed.error = file.mistake;
        return parsed;
    }
    // The file's settings, then the command line over them: an option given
    // there replaces the file's value.
    OrvanthOptions fromFile;
    // Read into options of their own, because reading into `options` would put the file's values
    // over those of the command line. On a mistake in the file these are dropped and `options`
    // stays as it was.
    parsed.error = readSettings(OPTIONS, fromFile, file.text, path, place.home);
    if (!parsed.error.empty()) {
        return parsed;
    }
    // The window's settings of the file are not asked of the terminal: they
    // neither keep orvanth from it nor refuse --terminal.
    fromFile.windowOption.clear();
    // With `scale = 3` and `look = crt` in the file and `--scale 2` given, the scale goes from 3
    // to 2, the look stays crt, and windowOption becomes `--scale`. Without a window option on the
    // command line it stays empty, so chooseHost may still pick the terminal.
    readOptions(OPTIONS, fromFile, argc, argv);  // read above without a mistake
    // Nothing from the command line is lost by replacing the whole object, since it was read into
    // fromFile as well. commandLineMistake is not asked again, so `force = true` in a file without
    // a record path is no mistake.
    options = fromFile;
    return parsed;
}

// Uses the same table as the reading, so the names written are the names read. The five
// command-line options at its end have no show function and are no settings. The first argument is
// the text that heads the output.
WrittenSettings orvanthSettingsText(const OrvanthOptions& options) {
    return writeSettings(
        "orvanth's settings, as orvanth --print-config wrote them (orvanth(6), FILES)", OPTIONS,
        options);
}

}  // namespace orvanth
