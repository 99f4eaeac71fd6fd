/*
 * Reads the command line into WindowOptions in one pass from left to right and stops at the first
 * thing wrong, which it returns as a line of text. Each argument is split at its equals sign if it
 * has one, then looked up among the flags and after that in a table that pairs each name with the
 * setter for its value. An array of marks shared by both kinds catches an option given twice.
 * Rules that involve two options wait until the whole line has been read, so the order of the
 * options does not matter to them.
 */
#include "hosts/window/WindowOptions.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "text/ShownText.h"

namespace orvanth {

namespace {

// Written by hand, apart from the tables below: a new option, another mode name or a change of
// MAX_SCALE has to be entered here too.
constexpr std::string_view HELP_TEXT = R"(Usage: orvanth [OPTION]...
Flies Orvanth, the wireframe flight demo, in a window: the PC's 320 x 200
screen at 4:3, its keyboard and its 70 Hz display, exactly as it ran.

Options:
  --fullscreen         start in full screen (Alt+Enter toggles it)
  --scale N            make the first window N times 320 x 240 (1 to 16);
                       without it, the largest that fits the desktop
  --scaling MODE       how the picture is scaled up to the window:
                         sharp    every pixel at the same size, its last
                                  fraction blended (the default)
                         integer  whole factors only, as near 4:3 as they
                                  come, with black borders
                         nearest  the nearest pixel: rows and columns of
                                  uneven size where the factor is not whole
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
  --play FILE          fly the key script FILE at the true pace; any key or
                       closing the window ends it
  --screenshots DIR    where Print Screen puts its pictures (otherwise the
                       pictures folder, or the current folder)
  --terminal           run in this terminal instead of a window (without a
                       display, orvanth does so by itself)
  --terminal-graphics MODE
                       how the terminal shows the graphics screen, instead
                       of asking the terminal what it can do:
                         kitty    the kitty graphics protocol's pixels
                         sixel    sixel pixels
                         symbols  Unicode block symbols in colour
  -h, --help           show this help and exit
  --version            show the version and exit

An option's value may also follow an equals sign (--scale=2).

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
                       write the screen as a PNG picture: the 320 x 200
                       graphics screen with its palette, or the 720 x 400
                       text screen; the file's name goes to standard error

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

using Setter = std::string (*)(WindowOptions&, std::string_view value);

// One option that takes a value; the setter answers what is wrong, if anything.
struct ValueOption {
    // Compared whole, dashes included, with the part of the argument before any equals sign.
    std::string_view name;
    // Returns an empty string when the value was taken. It is a plain function pointer, so a
    // lambda used here cannot capture anything.
    Setter set;
};

std::string setScale(WindowOptions& options, std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end is checked as well:
    // "2x" reads as 2 but is refused. A number too large for an int comes back as an error, and a
    // leading plus sign or blank is not accepted.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > WindowOptions::MAX_SCALE) {
        return "--scale needs a whole number from 1 to " +
               std::to_string(WindowOptions::MAX_SCALE) + ", not " + quotedText(text);
    }
    options.scale = value;
    return {};
}

std::string setScaling(WindowOptions& options, std::string_view text) {
    // An unknown name leaves options.scaling as it was and only the message goes back.
    const std::optional<PictureScaling> scaling = pictureScalingNamed(text);
    if (!scaling) {
        return "--scaling needs sharp, integer or nearest, not " + quotedText(text);
    }
    options.scaling = *scaling;
    return {};
}

std::string setTerminalGraphics(WindowOptions& options, std::string_view text) {
    const std::optional<TerminalGraphics> graphics = terminalGraphicsNamed(text);
    if (!graphics) {
        return "--terminal-graphics needs kitty, sixel or symbols, not " + quotedText(text);
    }
    options.terminalGraphics = *graphics;
    // Asking for a kind of terminal graphics is asking for the terminal, so --terminal need not be
    // given too. Together with --scale 2 it therefore ends in the error that --scale is for the
    // window.
    options.terminal = true;
    return {};
}

std::string setPresent(WindowOptions& options, std::string_view text) {
    const std::optional<PresentMode> mode = presentModeNamed(text);
    if (!mode) {
        // The list of names comes from presentModeNames(), so this message needs no change when a
        // mode is added there.
        return "--present needs one of " + std::string(presentModeNames()) + ", not " +
               quotedText(text);
    }
    options.present = *mode;
    return {};
}

// An option's position here is also its index in `given`. The names are matched exactly, so
// --scale and --scaling cannot be taken for each other, whatever their order.
constexpr std::array VALUE_OPTIONS = {
    ValueOption{"--scale", setScale},
    ValueOption{"--scaling", setScaling},
    ValueOption{"--present", setPresent},
    ValueOption{"--record",
                [](WindowOptions& o, std::string_view v) {
                    // The path is copied into the string as given; whether it can be opened is not
                    // looked at while parsing.
                    o.recordPath = v;
                    return std::string();
                }},
    ValueOption{"--play",
                [](WindowOptions& o, std::string_view v) {
                    o.playPath = v;
                    return std::string();
                }},
    ValueOption{"--terminal-graphics", setTerminalGraphics},
    ValueOption{"--screenshots",
                [](WindowOptions& o, std::string_view v) {
                    o.screenshotFolder = v;
                    return std::string();
                }},
};

// The options without a value; their index in `given` follows the value options'.
constexpr std::array<std::string_view, 3> FLAG_OPTIONS = {"--fullscreen", "--terminal", "--force"};

// Returns what is wrong, or an empty string. On an error the options keep what was set before it,
// so a caller has to look at the error first.
std::string parseInto(WindowOptions& options, int argc, const char* const* argv) {
    // The value options take the first seven places and the flags the next three: --terminal,
    // second among the flags, is at index 8.
    std::array<bool, VALUE_OPTIONS.size() + FLAG_OPTIONS.size()> given{};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Returns at once, which also skips the checks after the loop. What stands before it still
        // counts: "--bogus --help" is an error, while "--help --bogus" shows the help.
        if (argument == "-h" || argument == "--help") {
            options.help = true;
            return {};
        }
        if (argument == "--version") {
            options.version = true;
            return {};
        }
        std::string_view name = argument;
        std::optional<std::string_view> value;
        // Only the first equals sign splits, so --record=a=b names the file "a=b". An argument
        // without two leading dashes stays whole.
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        if (const auto flag = std::find(FLAG_OPTIONS.begin(), FLAG_OPTIONS.end(), name);
            flag != FLAG_OPTIONS.end()) {
            const auto index =
                VALUE_OPTIONS.size() + static_cast<std::size_t>(flag - FLAG_OPTIONS.begin());
            // Tests that a value is there, not that it has any text, so "--force=" is refused as
            // "--force=1" is.
            if (value) {
                return std::string(name) + " takes no value";
            }
            if (given[index]) {
                return std::string(name) + " is given twice";
            }
            // The last branch below stands for --fullscreen without naming it, so a new flag needs
            // a test of its own there or it would switch on full screen.
            given[index] = true;
            (name == "--terminal" ? options.terminal
             : name == "--force"  ? options.force
                                  : options.fullScreen) = true;
            // --force is not noted here: it is valid only along with --record, which is itself
            // noted as an option of the window.
            if (name == "--fullscreen" && options.windowOption.empty()) {
                options.windowOption = name;
            }
            continue;
        }
        std::size_t which = 0;
        // Ends at the table's size when no name matches, which the next test takes as not found.
        while (which < VALUE_OPTIONS.size() && VALUE_OPTIONS[which].name != name) {
            ++which;
        }
        if (which == VALUE_OPTIONS.size()) {
            // Quotes the whole argument, with any equals sign and value, so the user sees what was
            // typed.
            return argument.starts_with("-") ? "unknown option " + quotedText(argument)
                                             : "unexpected argument " + quotedText(argument);
        }
        if (!value) {
            if (i + 1 >= argc) {
                return std::string(name) + " needs a value";
            }
            // The next argument is the value whatever it looks like, and the step past it keeps
            // the loop from reading it as an option: "--record --force" records to a file named
            // "--force".
            value = argv[++i];
        }
        // Catches both "--play=" and an empty argument after the name. An empty path would
        // otherwise pass for an option that was not given.
        if (value->empty()) {
            return std::string(name) + " needs a value";
        }
        // Comes after the value tests, so a second --scale at the end of the line is reported as
        // lacking its value.
        if (given[which]) {
            return std::string(name) + " is given twice";
        }
        given[which] = true;
        if (std::string error = VALUE_OPTIONS[which].set(options, *value); !error.empty()) {
            return error;
        }
        // Only the first such name is kept, as the message below names one option.
        // --terminal-graphics is left out because it belongs to the terminal.
        if (name != "--terminal-graphics" && options.windowOption.empty()) {
            options.windowOption = name;
        }
    }
    // Tested after the loop so that "--terminal --scale 2" and "--scale 2 --terminal" give the
    // same error.
    if (options.terminal && !options.windowOption.empty()) {
        return options.windowOption + " is for the window, not the terminal";
    }
    // Likewise, --force may stand before the --record it goes with.
    if (options.force && options.recordPath.empty()) {
        return "--force goes with --record, which it lets write over a file";
    }
    return {};
}

}  // namespace

// The view is of a constant that lasts as long as the program, so callers may keep it.
std::string_view windowHelpText() { return HELP_TEXT; }

ParsedWindowOptions parseWindowOptions(int argc, const char* const* argv) {
    ParsedWindowOptions parsed;
    parsed.error = parseInto(parsed.options, argc, argv);
    return parsed;
}

}  // namespace orvanth
