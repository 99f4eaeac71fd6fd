// Whole runs of orvanth-capture on the headless host: what lands in the
// files, when the script's keys are taken, and how a run ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "capture/CaptureError.h"
#include "capture/FlightCapture.h"
#include "capture/OutputFile.h"
#include "keyscript/KeyScript.h"
#include "support/ImageReading.h"
#include "support/TestFolder.h"

namespace orvanth::capture {
namespace {

class CaptureFlight : public TestFolder {
protected:
    // The script as a file that can be read twice, as a script file is.
    CaptureSummary run(const CaptureOptions& options, const std::string& script) {
        std::FILE* file = std::tmpfile();
        std::fwrite(script.data(), 1, script.size(), file);
        std::rewind(file);
        KeyScriptFile keys(file, "keys", true);
        return captureFlight(options, &keys, stderr, false);
    }
    // The script through a pipe, read as the flight goes, as standard input
    // from another program is.
    CaptureSummary runPiped(const CaptureOptions& options, const std::string& script) {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        EXPECT_EQ(::write(ends[1], script.data(), script.size()),
                  static_cast<ssize_t>(script.size()));
        ::close(ends[1]);
        KeyScriptFile keys(::fdopen(ends[0], "rb"), "pipe", true);
        return captureFlight(options, &keys, stderr, false);
    }
    CaptureOptions pngsIn(const std::string& folder, std::optional<int> frames = std::nullopt) {
        CaptureOptions options;
        options.pngFolder = path(folder);
        options.frames = frames;
        return options;
    }
    std::vector<std::uint8_t> frameFile(const std::string& folder, int frame) const {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", frame);
        return readBytes(path(folder + "/" + name));
    }
    std::string readText(const std::string& name) const {
        const auto bytes = readBytes(path(name));
        return std::string(bytes.begin(), bytes.end());
    }
};

const char* const TURNING_FLIGHT =
    "start x\n"
    "1 Right\n2 F\n2 F\n5 Up\n9 A\n12 +\n12 +\n20 Left\n30 Q\n";

TEST_F(CaptureFlight, TheSameScriptTwiceGivesTheSameBytes) {
    const CaptureSummary first = run(pngsIn("a"), TURNING_FLIGHT);
    run(pngsIn("b"), TURNING_FLIGHT);
    EXPECT_EQ(first.framesRun, 30);
    EXPECT_EQ(first.pngsWritten, 30);
    for (int frame = 1; frame <= 30; ++frame) {
        const auto bytes = frameFile("a", frame);
        ASSERT_FALSE(bytes.empty()) << frame;
        EXPECT_EQ(bytes, frameFile("b", frame)) << "frame " << frame;
    }
    // The flight moves: the pictures are not all one.
    EXPECT_NE(frameFile("a", 1), frameFile("a", 30));
}

TEST_F(CaptureFlight, FrameOneShowsTheCraftAtItsStartPosition) {
    const CaptureSummary summary = run(pngsIn("f", 1), "");
    EXPECT_EQ(summary.framesRun, 1);
    const reading::Png png = reading::decodePng(frameFile("f", 1));
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(png.pixels.size(), 320u * 200u);
    // Projected end points of the model at the start; (193, 12, 39) lands
    // at (335, 108), off the right edge.
    for (const auto& [x, y] : {std::pair{17, 116}, std::pair{17, 87}, std::pair{190, 131}}) {
        const int index = png.pixels[static_cast<std::size_t>(y * 320 + x)];
        EXPECT_GE(index, 25) << x << "," << y;
        EXPECT_LE(index, 54) << x << "," << y;
    }
    // The red ramp, scaled from 6 to 8 bits: entry i is 4i + i/16 red.
    ASSERT_EQ(png.palette.size(), 256u);
    for (int i : {0, 1, 25, 54, 63}) {
        EXPECT_EQ(png.palette[static_cast<std::size_t>(i)].red, 4 * i + i / 16) << i;
        EXPECT_EQ(png.palette[static_cast<std::size_t>(i)].green, 0) << i;
    }
}

struct EndCase {
    const char* name;
    std::string script;
    int framesRun;
};

std::string keysAtFrameOne(int count, char key) {
    std::string script;
    for (int i = 0; i < count; ++i) {
        script += std::string("1 ") + key + "\n";
    }
    return script;
}

class CaptureFlightEnd : public CaptureFlight, public ::testing::WithParamInterface<EndCase> {};

// The frame whose poll takes the quit key is the last, and it is written.
TEST_P(CaptureFlightEnd, TheProgramQuitsInTheFrameThatTakesTheKey) {
    const CaptureSummary summary = run(pngsIn("f"), GetParam().script);
    EXPECT_TRUE(summary.programQuit);
    EXPECT_EQ(summary.framesRun, GetParam().framesRun);
    EXPECT_EQ(summary.pngsWritten, GetParam().framesRun);
    EXPECT_EQ(fileNames(), std::vector<std::string>{"f"});
    EXPECT_EQ(frameFile("f", GetParam().framesRun + 1).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, CaptureFlightEnd,
    ::testing::Values(EndCase{"QAtFrame5", "5 Q\n", 5}, EndCase{"LowerCaseQ", "1 q\n", 1},
                      EndCase{"EscAfterAQueuedKey", "3 F\n3 F\n4 Esc\n", 5},
                      // 20 keys at frame 1: 15 fill the buffer, 5 wait, Q after them.
                      EndCase{"PastAFullBuffer", keysAtFrameOne(20, 'X') + "1 Q\n", 21},
                      // Read at the prompt only, so the frames never see it.
                      EndCase{"QAtThePromptThenEsc", "start Q\n2 Esc\n", 2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CaptureFlight, EveryKeepsFramesKTwoKAndSoOn) {
    CaptureOptions options = pngsIn("f", 10);
    options.every = 3;
    const CaptureSummary summary = run(options, "");
    EXPECT_FALSE(summary.programQuit);
    EXPECT_EQ(summary.framesRun, 10);
    EXPECT_EQ(summary.pngsWritten, 3);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path("f"))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame-000003.png", "frame-000006.png",
                                               "frame-000009.png"}));
}

TEST_F(CaptureFlight, TheGifShowsEverySecondFrameAsTheScreenHeldIt) {
    CaptureOptions options = pngsIn("f", 9);
    options.gifPath = path("out/flight.gif");
    const CaptureSummary summary = run(options, "start Space\n1 Right\n2 F\n");
    EXPECT_EQ(summary.gifImages, 5);
    const reading::Gif gif = reading::decodeGif(readBytes(options.gifPath));
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, 320);
    EXPECT_EQ(gif.height, 200);
    EXPECT_EQ(gif.delays, (std::vector<int>{3, 3, 3, 3, 3}));
    ASSERT_EQ(gif.pictures.size(), 5u);
    for (int image = 0; image < 5; ++image) {
        const int frame = 2 * image + 1;
        const reading::Png png = reading::decodePng(frameFile("f", frame));
        EXPECT_EQ(gif.pictures[static_cast<std::size_t>(image)], png.pixels) << "frame " << frame;
        EXPECT_EQ(gif.palettes[static_cast<std::size_t>(image)][40].Red, png.palette[40].red);
    }
}

TEST_F(CaptureFlight, TextScreensAreTheStartScreenAndTheFarewell) {
    CaptureOptions options;
    options.textPath = path("screens.txt");
    options.textPngPath = path("shots/screen.png");
    run(options, "3 Q\n");
    const std::string text = readText("screens.txt");
    const auto split = text.find("\n\f\n");
    ASSERT_NE(split, std::string::npos) << text;
    const std::string start = text.substr(0, split + 1);
    const std::string farewell = text.substr(split + 3);
    EXPECT_EQ(start.rfind("Orvanth v1a\n", 0), 0u) << start;
    EXPECT_NE(start.find("\nWait a sec...\nPress any key to begin...\n"), std::string::npos);
    EXPECT_EQ(start.substr(start.size() - 26), "Press any key to begin...\n");
    EXPECT_EQ(farewell.find("Orvanth v1a"), std::string::npos);
    EXPECT_EQ(farewell.substr(farewell.size() - 14), "See ya later!\n");

    for (const char* name : {"shots/screen-start.png", "shots/screen-end.png"}) {
        const reading::Png png = reading::decodePng(readBytes(path(name)));
        ASSERT_TRUE(png.ok) << name;
        EXPECT_EQ(png.width, 720);
        EXPECT_EQ(png.height, 400);
        EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
    }
}

TEST_F(CaptureFlight, AFrameLimitStillReachesTheFarewellScreen) {
    CaptureOptions options;
    options.frames = 2;
    options.textPath = path("screens.txt");
    // A full buffer and keys held back still stand before the Esc typed at
    // the end.
    const CaptureSummary summary = run(options, keysAtFrameOne(25, 'X'));
    EXPECT_EQ(summary.framesRun, 2);
    EXPECT_FALSE(summary.programQuit);
    const std::string text = readText("screens.txt");
    EXPECT_EQ(text.substr(text.size() - 14), "See ya later!\n");
}

// A paused stretch: the frames held are pictures of the screen as frame 30
// left it, one a refresh, and the flight after it is the unpaused flight's,
// 70 frames later, its keys too; only the frame-rate figure, whose block
// took the pause's ticks, differs (the top row of text cells).
TEST_F(CaptureFlight, APausedStretchShowsTheSameScreenAndTheFlightGoesOnAfterIt) {
    const std::string keys = "start x\n1 Right\n2 F\n12 Up\n";
    run(pngsIn("plain", 90), keys + "40 Left\n50 S\n");
    run(pngsIn("paused", 160), keys + "30 Pause\n100 Space\n110 Left\n120 S\n");
    for (int frame = 1; frame <= 30; ++frame) {
        ASSERT_EQ(frameFile("paused", frame), frameFile("plain", frame)) << "frame " << frame;
    }
    for (int frame = 31; frame <= 100; ++frame) {
        ASSERT_EQ(frameFile("paused", frame), frameFile("plain", 30)) << "frame " << frame;
    }
    constexpr std::size_t TEXT_ROW_PIXELS = 8 * 320;
    for (int frame = 31; frame <= 90; ++frame) {
        const reading::Png paused = reading::decodePng(frameFile("paused", frame + 70));
        const reading::Png plain = reading::decodePng(frameFile("plain", frame));
        ASSERT_TRUE(paused.ok && plain.ok) << "frame " << frame;
        ASSERT_TRUE(std::equal(paused.pixels.begin() + TEXT_ROW_PIXELS, paused.pixels.end(),
                               plain.pixels.begin() + TEXT_ROW_PIXELS))
            << "frame " << frame << " of the flight, " << frame + 70 << " of the paused one";
    }
}

// A script whose quit key ends a pause never quits, and a frame limit that
// finds the program held still brings its farewell (the first Esc only ends
// the hold).
TEST_F(CaptureFlight, AQuitKeyEndingAPauseQuitsNothing) {
    try {
        run(pngsIn("f"), "5 Pause\n9 Q\n");
        FAIL() << "ran a flight that never ends";
    } catch (const CaptureError& error) {
        EXPECT_EQ(error.exitStatus(), EXIT_BAD_USAGE);
    }
    CaptureOptions options;
    options.frames = 10;
    options.textPath = path("screens.txt");
    const CaptureSummary summary = run(options, "5 Pause\n");
    EXPECT_EQ(summary.framesRun, 10);
    const std::string text = readText("screens.txt");
    EXPECT_EQ(text.substr(text.size() - 14), "See ya later!\n");
}

TEST_F(CaptureFlight, ARunThatWouldNeverEndIsRefused) {
    for (const char* script : {"", "start Q\n", "5 F\n10 0x00,0x10\n"}) {
        try {
            run(pngsIn("f"), script);
            FAIL() << "ran: " << script;
        } catch (const CaptureError& error) {
            EXPECT_EQ(error.exitStatus(), EXIT_BAD_USAGE);
        }
    }
    EXPECT_TRUE(fileNames().empty());  // refused before anything was made
}

// Read as it comes, a script shows that it never quits only at its end: the
// run stops there with the same usage error, the PNGs already written stay
// and the unfinished GIF goes.
TEST_F(CaptureFlight, APipedScriptThatNeverQuitsEndsTheRunAtItsEnd) {
    CaptureOptions options = pngsIn("f");
    options.gifPath = path("flight.gif");
    try {
        runPiped(options, "start Space\n1 F\n6 B\n");
        FAIL() << "ran";
    } catch (const CaptureError& error) {
        EXPECT_EQ(error.exitStatus(), EXIT_BAD_USAGE);
        EXPECT_NE(std::string(error.what()).find("pipe: this run would never end"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(fileNames(), std::vector<std::string>{"f"});
    EXPECT_FALSE(frameFile("f", 6).empty());
    EXPECT_TRUE(frameFile("f", 7).empty());
    // With a quit key, a piped script runs as a file does.
    EXPECT_EQ(runPiped(pngsIn("g"), "3 F\n8 Q\n").framesRun, 8);
}

// Frames are 320 x 200 with pixels 5 wide for 6 tall, and say so; the text
// screens, 720 x 400, 20 wide for 27 tall.
TEST_F(CaptureFlight, PicturesDeclareTheShapeOfTheirPixels) {
    CaptureOptions options = pngsIn("f", 1);
    options.textPngPath = path("screen.png");
    run(options, "");
    const reading::Png frame = reading::decodePng(frameFile("f", 1));
    EXPECT_EQ(frame.pixelsPerUnitX, 6u);
    EXPECT_EQ(frame.pixelsPerUnitY, 5u);
    const reading::Png text = reading::decodePng(readBytes(path("screen-start.png")));
    EXPECT_EQ(text.pixelsPerUnitX, 27u);
    EXPECT_EQ(text.pixelsPerUnitY, 20u);
}

struct ScaleCase {
    const char* name;
    int scale;
    bool evenAspect;
    int blockWidth;
    int blockHeight;
    std::uint32_t perUnitX;  // 0: square pixels, no pHYs
    std::uint32_t perUnitY;
};

class CaptureFlightScale : public CaptureFlight, public ::testing::WithParamInterface<ScaleCase> {};

// Each screen pixel becomes one block of the picture, in PNG and GIF alike,
// with its palette index unchanged.
TEST_P(CaptureFlightScale, EachScreenPixelIsABlockOfThePicture) {
    const ScaleCase& c = GetParam();
    CaptureOptions plain = pngsIn("plain", 3);
    run(plain, "1 Right\n");
    CaptureOptions options = pngsIn("big", 3);
    options.gifPath = path("big.gif");
    options.scale = c.scale;
    options.evenAspect = c.evenAspect;
    run(options, "1 Right\n");

    const reading::Png small = reading::decodePng(frameFile("plain", 3));
    const reading::Png big = reading::decodePng(frameFile("big", 3));
    ASSERT_TRUE(big.ok);
    ASSERT_EQ(big.width, 320 * c.blockWidth);
    ASSERT_EQ(big.height, 200 * c.blockHeight);
    EXPECT_EQ(big.pixelsPerUnitX, c.perUnitX);
    EXPECT_EQ(big.pixelsPerUnitY, c.perUnitY);
    long wrong = 0;
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) {
            const auto at = static_cast<std::size_t>(y * big.width + x);
            const auto from =
                static_cast<std::size_t>((y / c.blockHeight) * 320 + x / c.blockWidth);
            wrong += big.pixels[at] != small.pixels[from];
        }
    }
    EXPECT_EQ(wrong, 0);
    const reading::Gif gif = reading::decodeGif(readBytes(options.gifPath));
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, big.width);
    EXPECT_EQ(gif.height, big.height);
    ASSERT_EQ(gif.pictures.size(), 2u);  // frames 1 and 3
    EXPECT_EQ(gif.pictures[1], big.pixels);
}

INSTANTIATE_TEST_SUITE_P(Scales, CaptureFlightScale,
                         ::testing::Values(ScaleCase{"Twice", 2, false, 2, 2, 6, 5},
                                           ScaleCase{"Aspect", 1, true, 5, 6, 0, 0},
                                           ScaleCase{"AspectTwice", 2, true, 10, 12, 0, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CaptureFlight, AnOutputFolderThatCannotBeMadeFailsBeforeTheFlight) {
    writeFileAtomically(path("plain"), "", 0);
    CaptureOptions options = pngsIn("f", 5);
    options.gifPath = path("plain/flight.gif");
    try {
        run(options, "");
        FAIL() << "ran";
    } catch (const CaptureError& error) {
        EXPECT_EQ(error.exitStatus(), EXIT_WRITE_FAILED);
        EXPECT_EQ(std::string(error.what()).rfind("cannot create folder " + path("plain"), 0), 0u)
            << error.what();
    }
}

}  // namespace
}  // namespace orvanth::capture
