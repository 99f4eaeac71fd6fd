// orvanth's command line: every option in both forms, and the one line for
// each thing that can be wrong with it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/OrvanthOptions.h"

namespace orvanth {
namespace {

// Puts the program's name in front, as argv[0] is in a real command line, so the tests list only
// what a user would type. The vector is taken by value, so the insertion leaves a caller's list,
// such as a case in a table, as it was. No null pointer ends the array: the count is the parser's
// only limit.
ParsedOrvanthOptions parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "orvanth");
    return parseOrvanthOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(OrvanthOptions, ReadsEveryOptionInEitherForm) {
    // Both forms are mixed on purpose, "--scale 3" beside "--scaling=integer", and the values
    // chosen differ from the defaults checked below, so an option that was ignored would show.
    // --force is accepted here because --record is given too.
    const ParsedOrvanthOptions parsed =
        parse({"--fullscreen", "--scale", "3", "--scaling=integer", "--record", "out.keys",
               "--force", "--play=in.keys", "--screenshots", "shots", "--present=host",
               "--screenshot-size=raw", "--videos", "films", "--video-format=mkv", "--look=crt"});
    // An empty error means the command line was accepted. The test stops here otherwise, since the
    // fields would then say nothing useful.
    ASSERT_EQ(parsed.error, "");
    const WindowSettings& options = parsed.options.window;
    EXPECT_TRUE(options.fullScreen);
    EXPECT_EQ(options.scale, 3);
    EXPECT_EQ(options.scaling, PictureScaling::Integer);
    EXPECT_EQ(options.look, PictureLook::Crt);
    EXPECT_EQ(options.recordPath, "out.keys");
    EXPECT_TRUE(options.force);
    EXPECT_EQ(options.playPath, "in.keys");
    EXPECT_EQ(options.screenshotFolder, "shots");
    EXPECT_EQ(options.present, PresentMode::Host);
    EXPECT_EQ(options.screenshotSize, ScreenshotSize::Raw);
    EXPECT_EQ(options.videoFolder, "films");
    EXPECT_EQ(options.videoFormat, "mkv");
    EXPECT_FALSE(parsed.options.help);
    EXPECT_FALSE(parsed.options.version);

    const ParsedOrvanthOptions defaults = parse({});
    EXPECT_EQ(defaults.error, "");
    EXPECT_FALSE(defaults.options.window.fullScreen);
    // The scale has no default number: it stays empty unless asked for, which keeps "not given"
    // apart from every scale from 1 to 16.
    EXPECT_FALSE(defaults.options.window.scale.has_value());
    EXPECT_EQ(defaults.options.window.scaling, PictureScaling::Sharp);
    EXPECT_EQ(defaults.options.window.look, PictureLook::Sharp);
    // The long command line above asks for crt, so the name of the default look is read here by
    // itself; 4:3 is treated the same way further down.
    EXPECT_EQ(parse({"--look", "sharp"}).options.window.look, PictureLook::Sharp);
    EXPECT_EQ(defaults.options.window.recordPath, "");
    EXPECT_FALSE(defaults.options.window.force);
    EXPECT_EQ(defaults.options.window.present, PresentMode::Auto);
    EXPECT_EQ(defaults.options.window.screenshotSize, ScreenshotSize::FourThree);
    EXPECT_EQ(defaults.options.window.videoFolder, "");
    EXPECT_EQ(defaults.options.window.videoFormat, "mp4");
    EXPECT_EQ(parse({"--screenshot-size", "4:3"}).options.window.screenshotSize,
              ScreenshotSize::FourThree);
    // windowOption holds the first option given that only the window has, by its name and without
    // its value. The long command line has many of them and keeps "--fullscreen", the first.
    // --terminal-graphics belongs to the terminal and leaves it empty. chooseHost reads this
    // field: on a console without a display, "--scale" there keeps the window where a plain start
    // would take the terminal.
    EXPECT_EQ(defaults.options.windowOption, "");
    EXPECT_EQ(parsed.options.windowOption, "--fullscreen");
    EXPECT_EQ(parse({"--terminal-graphics=kitty"}).options.windowOption, "");
    EXPECT_EQ(parse({"--screenshots", "shots"}).options.windowOption, "--screenshots");
    EXPECT_EQ(parse({"--look", "crt"}).options.windowOption, "--look");
}

TEST(OrvanthOptions, EachScalingByItsName) {
    struct Case {
        const char* name;
        PictureScaling scaling;
    };
    constexpr Case CASES[] = {{"sharp", PictureScaling::Sharp},
                              {"integer", PictureScaling::Integer},
                              {"nearest", PictureScaling::Nearest}};
    for (const Case& c : CASES) {
        const ParsedOrvanthOptions parsed = parse({"--scaling", c.name});
        // Sharp is also the default, so for that name it is the empty error that shows the word
        // was accepted.
        EXPECT_EQ(parsed.error, "") << c.name;
        EXPECT_EQ(parsed.options.window.scaling, c.scaling) << c.name;
    }
}

TEST(OrvanthOptions, TerminalAndItsGraphicsByName) {
    struct Case {
        std::vector<const char*> arguments;
        TerminalGraphics graphics;
    };
    // Naming the graphics asks for the terminal as well, so --terminal may be left out; --terminal
    // by itself leaves the graphics to Detect.
    const Case cases[] = {
        {{"--terminal"}, TerminalGraphics::Detect},
        {{"--terminal-graphics", "kitty"}, TerminalGraphics::Kitty},
        {{"--terminal", "--terminal-graphics=sixel"}, TerminalGraphics::Sixel},
        {{"--terminal-graphics=symbols"}, TerminalGraphics::Symbols},
    };
    for (const Case& c : cases) {
        const ParsedOrvanthOptions parsed = parse(c.arguments);
        // The last argument labels the case, since two of the cases begin with --terminal.
        EXPECT_EQ(parsed.error, "") << c.arguments.back();
        EXPECT_TRUE(parsed.options.terminal) << c.arguments.back();
        EXPECT_EQ(parsed.options.terminalOptions.graphics, c.graphics) << c.arguments.back();
    }
    EXPECT_FALSE(parse({}).options.terminal);
}

TEST(OrvanthOptions, HelpAndVersionWinOverEverythingAfterThem) {
    struct Case {
        std::vector<const char*> arguments;
        bool help;
        bool version;
    };
    // Reading ends at the first help or version option, so "--bogus" and the out-of-range "--scale
    // 0" after it raise no error. Valid options may come before it, and even --terminal with
    // --scale, a pair refused elsewhere, is let through once --help follows.
    const Case cases[] = {
        {{"--help"}, true, false},
        {{"-h", "--bogus"}, true, false},
        {{"--version", "--scale", "0"}, false, true},
        {{"--fullscreen", "--help"}, true, false},
        {{"--terminal", "--scale", "2", "--help"}, true, false},
    };
    for (const Case& c : cases) {
        const ParsedOrvanthOptions parsed = parse(c.arguments);
        EXPECT_EQ(parsed.error, "") << c.arguments[0];
        EXPECT_EQ(parsed.options.help, c.help) << c.arguments[0];
        EXPECT_EQ(parsed.options.version, c.version) << c.arguments[0];
    }
    const std::string help(orvanthHelpText());
    // The search is for exact text, case included, so renaming an option, a value or a key in the
    // help means changing this list too.
    for (const char* named : {"--fullscreen",
                              "--screenshot-size",
                              "--videos",
                              "--video-format",
                              "Ctrl+Alt+F5",
                              "--scale",
                              "--scaling",
                              "sharp",
                              "integer",
                              "nearest",
                              "--look",
                              "crt",
                              "--present",
                              "auto",
                              "exact",
                              "vsync",
                              "multiply",
                              "host",
                              "THE PACE CHANGES",
                              "--record",
                              "--force",
                              "--play",
                              "--screenshots",
                              "--version",
                              "Alt+Enter",
                              "Print Screen",
                              "Ctrl+F5",
                              "Gamepad",
                              "the main row's digits",
                              "shoulder buttons",
                              "--terminal",
                              "--terminal-graphics",
                              "kitty",
                              "sixel",
                              "symbols"}) {
        EXPECT_NE(help.find(named), std::string::npos) << named;
    }
}

TEST(OrvanthOptions, BadCommandLinesSayWhatIsWrongInOneLine) {
    struct Case {
        std::vector<const char*> arguments;
        const char* error;
    };
    // An empty value counts as a missing one, in "--scale=" and in "--play" with an empty
    // argument. The word after an option is taken as its value even if it starts with a dash, so
    // "-1" is refused as a number, not as an option. Numbers too large for an int get the same
    // range message. Names of values must match in case: "CRT" and "Sharp" are refused. The clash
    // between window and terminal does not depend on order: --terminal may come last, or be
    // implied by --terminal-graphics, and the message names the first window option.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"flight.keys"}, "unexpected argument \"flight.keys\""},
        {{"--scale"}, "--scale needs a value"},
        {{"--scale="}, "--scale needs a value"},
        {{"--scale", "0"}, "--scale needs a whole number from 1 to 16, not \"0\""},
        {{"--scale", "17"}, "--scale needs a whole number from 1 to 16, not \"17\""},
        {{"--scale", "2.5"}, "--scale needs a whole number from 1 to 16, not \"2.5\""},
        {{"--scale", "-1"}, "--scale needs a whole number from 1 to 16, not \"-1\""},
        {{"--scale=99999999999"}, "--scale needs a whole number from 1 to 16, not \"99999999999\""},
        {{"--scaling", "smooth"}, "--scaling needs sharp, integer or nearest, not \"smooth\""},
        {{"--video-format", "avi"}, "--video-format needs mp4, webm or mkv, not \"avi\""},
        {{"--look", "CRT"}, "--look needs sharp or crt, not \"CRT\""},
        {{"--look"}, "--look needs a value"},
        {{"--terminal", "--look", "crt"}, "--look is for the window, not the terminal"},
        {{"--screenshot-size", "1600x1200"},
         "--screenshot-size needs 4:3 or raw, not \"1600x1200\""},
        {{"--scaling", "Sharp"}, "--scaling needs sharp, integer or nearest, not \"Sharp\""},
        {{"--present", "fast"},
         "--present needs one of auto, exact, vsync, multiply, host, not \"fast\""},
        {{"--present"}, "--present needs a value"},
        {{"--scale", "2", "--scale", "3"}, "--scale is given twice"},
        {{"--fullscreen", "--fullscreen"}, "--fullscreen is given twice"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--record"}, "--record needs a value"},
        {{"--force"}, "--force goes with --record, which it lets write over a file"},
        {{"--record", "f.keys", "--force=yes"}, "--force takes no value"},
        {{"--record", "f.keys", "--force", "--force"}, "--force is given twice"},
        {{"--play", ""}, "--play needs a value"},
        {{"--screenshots"}, "--screenshots needs a value"},
        {{"--terminal", "--terminal"}, "--terminal is given twice"},
        {{"--terminal=yes"}, "--terminal takes no value"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--terminal-graphics"}, "--terminal-graphics needs a value"},
        {{"--terminal-graphics", "ascii"},
         "--terminal-graphics needs kitty, sixel or symbols, not \"ascii\""},
        // What only the window has, asked of the terminal.
        {{"--terminal", "--scale", "2"}, "--scale is for the window, not the terminal"},
        {{"--record", "f.keys", "--terminal-graphics", "kitty"},
         "--record is for the window, not the terminal"},
        {{"--fullscreen", "--present=vsync", "--terminal"},
         "--fullscreen is for the window, not the terminal"},
        // The user's bytes never reach the terminal as they are.
        {{"--scale", "\x1b]0;x\a"},
         "--scale needs a whole number from 1 to 16, not \"\\x1B]0;x\\x07\""},
        {{"--\x1b[2J"}, "unknown option \"--\\x1B[2J\""},
    };
    for (const Case& c : cases) {
        const ParsedOrvanthOptions parsed = parse(c.arguments);
        EXPECT_EQ(parsed.error, c.error) << c.arguments[0];
        // EXPECT_EQ lets the test go on after a mismatch, so this still checks that a message with
        // other wording keeps to one line.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace orvanth
