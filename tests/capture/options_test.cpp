/*
 * Checks the command line parser from both sides. Good command lines are parsed and compared field
 * by field, defaults included. Bad ones run as a table, where each must end in a CaptureError with
 * the usage exit status and exactly the expected message. Both kinds go through parse(), which
 * supplies the program name, so the cases list just what a user types after it. A change to the
 * wording of a message or to a numeric range has to be made in the table as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildVersion.h"
#include "capture/CaptureError.h"
#include "capture/CaptureOptions.h"

namespace orvanth::capture {
namespace {

// The parser takes its arguments as main() gets them, with the program name first, so that name is
// put in front here. An empty list therefore still passes a count of 1.
CaptureOptions parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "orvanth-capture");
    return parseCaptureOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CaptureOptions, ReadsEveryOptionInEitherForm) {
    // Mixes the two ways to give a value, "--frames=250" and "--every 5". The "-" after --keys is
    // taken as its value, not as an option, and the upper-case .MKV shows that the case of the
    // extension does not matter.
    const CaptureOptions options =
        parse({"--keys", "-", "--frames=250", "--png", "out/frames", "--every", "5", "--gif=a.gif",
               "--text", "screens.txt", "--text-png", "shot.png", "--scale", "3", "--aspect",
               "--video", "out/Flight.MKV", "--lossless"});
    EXPECT_FALSE(options.help);
    EXPECT_EQ(options.keysPath, "-");
    EXPECT_EQ(options.frames, 250);
    EXPECT_EQ(options.pngFolder, "out/frames");
    EXPECT_EQ(options.every, 5);
    EXPECT_EQ(options.gifPath, "a.gif");
    EXPECT_EQ(options.textPath, "screens.txt");
    EXPECT_EQ(options.textPngPath, "shot.png");
    EXPECT_EQ(options.scale, 3);
    EXPECT_TRUE(options.evenAspect);
    EXPECT_EQ(options.videoPath, "out/Flight.MKV");
    EXPECT_TRUE(options.lossless);

    // An output has to be named even to see the defaults, as a command line without one is an
    // error.
    const CaptureOptions defaults = parse({"--gif", "a.gif"});
    EXPECT_EQ(defaults.keysPath, "");
    // Not given is kept apart from a number: frames is empty here, while every and scale fall back
    // to 1.
    EXPECT_FALSE(defaults.frames.has_value());
    EXPECT_EQ(defaults.every, 1);
    EXPECT_EQ(defaults.scale, 1);
    EXPECT_FALSE(defaults.evenAspect);
    EXPECT_FALSE(defaults.lossless);
    EXPECT_FALSE(defaults.wantsTextScreens());
}

TEST(CaptureOptions, HelpNeedsNothingElse) {
    EXPECT_TRUE(parse({"--help"}).help);
    // Without -h this line would fail, since it names nothing to write.
    EXPECT_TRUE(parse({"-h", "--frames", "3"}).help);
    EXPECT_TRUE(parse({"--help", "--frames", "0", "--bogus"}).help);  // the rest is not read
    EXPECT_TRUE(parse({"--version"}).version);
    // The macro is joined to the literals around it, so it has to be a string literal itself.
    EXPECT_EQ(captureVersionText(), "orvanth-capture " ORVANTH_VERSION "\n");
    const std::string help(captureHelpText());
    // "--text " ends in a space so that the help's "--text-png" cannot stand in for it.
    for (const char* option :
         {"--keys", "--frames", "--png", "--every", "--gif", "--text ", "--text-png", "--scale",
          "--aspect", "--video", "--lossless", "--version", "--help", "Example"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// What is typed after the program name, and the whole message it must bring.
struct BadCommandLine {
    std::vector<const char*> arguments;
    const char* message;
};

class CaptureBadOptions : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(CaptureBadOptions, AreUsageErrors) {
    try {
        parse(GetParam().arguments);
        // Reached just when parse() did not throw, so a command line wrongly accepted fails here
        // instead of passing unnoticed.
        FAIL() << "accepted";
    } catch (const CaptureError& error) {
        EXPECT_EQ(error.exitStatus(), EXIT_BAD_USAGE);
        // Compares the full text, not a part of it, so quotes, escapes and ranges in the message
        // count too.
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// The number cases sit around the edges: 0 is just below the range, 2147483648 is one more than a
// 32-bit int holds, and the twenty nines do not fit in 64 bits, yet all get the same range message
// with the text as typed. "--gif=" counts as a missing value, just like "--gif" at the end.
// Several cases are options that are fine by themselves but lack the output they act on, such as
// --scale with --text alone. "flight.mkv" is refused for want of --lossless, and "flight.webm"
// because of it.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CaptureBadOptions,
    ::testing::Values(
        BadCommandLine{{}, "nothing to write: give --png, --gif, --video, --text or --text-png"},
        BadCommandLine{{"--frames", "10"},
                       "nothing to write: give --png, --gif, --video, --text or --text-png"},
        // The video's container comes from its extension.
        BadCommandLine{{"--video", "flight.avi"},
                       "--video \"flight.avi\": the extension names no video the tool writes "
                       "(.mp4, .webm; with --lossless .mp4, .mkv)"},
        BadCommandLine{{"--video", "flight"},
                       "--video \"flight\": the extension names no video the tool writes "
                       "(.mp4, .webm; with --lossless .mp4, .mkv)"},
        BadCommandLine{{"--video", "flight.mkv"},
                       "--video \"flight.mkv\": the extension names no video the tool writes "
                       "(.mp4, .webm; with --lossless .mp4, .mkv)"},
        BadCommandLine{{"--video", "flight.webm", "--lossless"},
                       "--video \"flight.webm\": a lossless video is written as .mp4 or .mkv"},
        BadCommandLine{{"--png", "d", "--lossless"}, "--lossless needs --video"},
        BadCommandLine{{"--video", "-"},
                       "--video: not \"-\", as a video is finished by going back over it"},
        BadCommandLine{{"--gif", "a.gif", "--fps", "30"}, "unknown option \"--fps\""},
        BadCommandLine{{"--gif", "a.gif", "flight.keys"}, "unexpected argument \"flight.keys\""},
        BadCommandLine{{"--gif"}, "--gif needs a value"},
        BadCommandLine{{"--gif="}, "--gif needs a value"},
        // Each number names its range.
        BadCommandLine{{"--gif", "a.gif", "--frames", "0"},
                       "--frames needs a whole number from 1 to 2000000000, not \"0\""},
        BadCommandLine{{"--gif", "a.gif", "--frames", "12x"},
                       "--frames needs a whole number from 1 to 2000000000, not \"12x\""},
        BadCommandLine{{"--gif", "a.gif", "--frames", "2147483648"},
                       "--frames needs a whole number from 1 to 2000000000, not \"2147483648\""},
        BadCommandLine{{"--gif", "a.gif", "--frames", "99999999999999999999"},
                       "--frames needs a whole number from 1 to 2000000000, not "
                       "\"99999999999999999999\""},
        BadCommandLine{{"--png", "d", "--every", "-2"},
                       "--every needs a whole number from 1 to 2000000000, not \"-2\""},
        BadCommandLine{{"--png", "d", "--scale", "5"},
                       "--scale needs a whole number from 1 to 4, not \"5\""},
        BadCommandLine{{"--text", "t.txt", "--scale", "2"}, "--scale needs --png or --gif"},
        BadCommandLine{{"--text", "t.txt", "--aspect"}, "--aspect needs --png or --gif"},
        BadCommandLine{{"--gif", "a.gif", "--aspect=yes"}, "--aspect takes no value"},
        // What was typed comes back escaped.
        BadCommandLine{{"--gif", "a.gif", "--fps\x1b]0;x\x07"},
                       "unknown option \"--fps\\x1B]0;x\\x07\""},
        BadCommandLine{{"--gif", "a.gif", "\xE2\x9C\x93"},
                       "unexpected argument \"\\xE2\\x9C\\x93\""},
        BadCommandLine{{"--gif", "a.gif", "--every", "2"}, "--every needs --png"},
        BadCommandLine{{"--gif", "a.gif", "--gif", "b.gif"}, "--gif is given twice"},
        // --text-png names two files after its own name.
        BadCommandLine{{"--text-png", "-"},
                       "--text-png cannot write to standard output: it writes two pictures, so "
                       "give it a file name"},
        BadCommandLine{{"--text-png", ".png"},
                       "--text-png needs a name before the extension, not \".png\""},
        BadCommandLine{{"--text-png", "shots/..png"},
                       "--text-png needs a name before the extension, not \"shots/..png\""},
        BadCommandLine{{"--text-png", "shots/"},
                       "--text-png needs a file name, not the folder \"shots/\""},
        BadCommandLine{{"--text-png", ".."}, "--text-png needs a file name, not the folder \"..\""},
        BadCommandLine{{"--gif", "a.gif", "--aspect", "--aspect"}, "--aspect is given twice"}));

}  // namespace
}  // namespace orvanth::capture
