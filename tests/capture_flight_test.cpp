// Whole runs of orvanth-capture on the headless host: what lands in the
// files, when the script's keys are taken, and how a run ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "capture/CaptureError.h"
#include "capture/FlightCapture.h"
#include "capture/KeyScript.h"
#include "capture/OutputFile.h"
#include "capture_CaptureTempDir.h"
#include "capture_ImageReading.h"

namespace orvanth::capture {
namespace {

// Every test flies a whole capture through run() and judges it by the summary and by the files
// read back from the test's folder. Names go through path(), so the files of one run can be told
// from another's by folder name alone.
class CaptureFlight : public CaptureTempDir {
protected:
    // Errors from captureFlight pass straight through to the caller, which the refusal tests
    // depend on.
    CaptureSummary run(const CaptureOptions& options, const std::string& script) {
        const KeyScript keys = parseKeyScript(script, "keys");
        return captureFlight(options, keys, stderr, false);
    }
    // With no frame count, the run has to end through a quit key in the script; a script without
    // one is refused.
    CaptureOptions pngsIn(const std::string& folder, std::optional<int> frames = std::nullopt) {
        CaptureOptions options;
        options.pngFolder = path(folder);
        options.frames = frames;
        return options;
    }
    // Frames count from 1 and are padded to six digits, so frame 30 is frame-000030.png. Callers
    // rely on a file that does not exist reading as no bytes.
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

// No limit is needed, as Q ends this flight. The second F and the second + wait one frame each,
// taken in 3 and 13, so the queue is empty again well before 30 and Q is taken in its own frame.
const char* const TURNING_FLIGHT =
    "start x\n"
    "1 Right\n2 F\n2 F\n5 Up\n9 A\n12 +\n12 +\n20 Left\n30 Q\n";

TEST_F(CaptureFlight, TheSameScriptTwiceGivesTheSameBytes) {
    // Both runs share one process, so state left over from the first would also show up as a
    // difference.
    const CaptureSummary first = run(pngsIn("a"), TURNING_FLIGHT);
    run(pngsIn("b"), TURNING_FLIGHT);
    EXPECT_EQ(first.framesRun, 30);
    EXPECT_EQ(first.pngsWritten, 30);
    for (int frame = 1; frame <= 30; ++frame) {
        const auto bytes = frameFile("a", frame);
        // Two missing files would compare equal, so the first must be shown to exist.
        ASSERT_FALSE(bytes.empty()) << frame;
        EXPECT_EQ(bytes, frameFile("b", frame)) << "frame " << frame;
    }
    // The flight moves: the pictures are not all one.
    EXPECT_NE(frameFile("a", 1), frameFile("a", 30));
}

TEST_F(CaptureFlight, FrameOneShowsTheCraftAtItsStartPosition) {
    // An empty script is enough here: the limit of 1 ends the run, and the start prompt needs no
    // key from the script.
    const CaptureSummary summary = run(pngsIn("f", 1), "");
    EXPECT_EQ(summary.framesRun, 1);
    const reading::Png png = reading::decodePng(frameFile("f", 1));
    ASSERT_TRUE(png.ok);
    // This must stop the test on failure, because the lookups below index into the pixels.
    ASSERT_EQ(png.pixels.size(), 320u * 200u);
    // Projected end points of the model at the start; (193, 12, 39) lands
    // at (335, 108), off the right edge.
    for (const auto& [x, y] : {std::pair{17, 116}, std::pair{17, 87}, std::pair{190, 131}}) {
        // Pixels lie row by row, one palette index each: (17, 116) is at 116 * 320 + 17 = 37137.
        const int index = png.pixels[static_cast<std::size_t>(y * 320 + x)];
        EXPECT_GE(index, 25) << x << "," << y;
        EXPECT_LE(index, 54) << x << "," << y;
    }
    // The red ramp, scaled from 6 to 8 bits: entry i is 4i + i/16 red.
    ASSERT_EQ(png.palette.size(), 256u);
    // The division drops the remainder: entry 25 gives 100 + 1 = 101, and entry 63 gives 252 + 3 =
    // 255, the full 8-bit range.
    for (int i : {0, 1, 25, 54, 63}) {
        EXPECT_EQ(png.palette[static_cast<std::size_t>(i)].red, 4 * i + i / 16) << i;
        EXPECT_EQ(png.palette[static_cast<std::size_t>(i)].green, 0) << i;
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// framesRun is also the number of the last picture expected.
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
    // No limit is set, so only the script's key can end the run.
    const CaptureSummary summary = run(pngsIn("f"), GetParam().script);
    EXPECT_TRUE(summary.programQuit);
    EXPECT_EQ(summary.framesRun, GetParam().framesRun);
    EXPECT_EQ(summary.pngsWritten, GetParam().framesRun);
    EXPECT_EQ(fileNames(), std::vector<std::string>{"f"});
    // The frame after the last must have left no file.
    EXPECT_EQ(frameFile("f", GetParam().framesRun + 1).size(), 0u);
}

// In EscAfterAQueuedKey the two F are taken in frames 3 and 4, so Esc, due at 4, waits until 5. In
// PastAFullBuffer the 20 X use up frames 1 to 20, leaving 21 for Q.
INSTANTIATE_TEST_SUITE_P(
    Scripts, CaptureFlightEnd,
    ::testing::Values(EndCase{"QAtFrame5", "5 Q\n", 5}, EndCase{"LowerCaseQ", "1 q\n", 1},
                      EndCase{"EscAfterAQueuedKey", "4 Esc\n3 F\n3 F\n", 5},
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
    // Frames 3, 6 and 9 are kept; frame 10 is flown and counted in framesRun but not written.
    EXPECT_EQ(summary.pngsWritten, 3);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path("f"))) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame-000003.png", "frame-000006.png",
                                               "frame-000009.png"}));
}

TEST_F(CaptureFlight, TheGifShowsEverySecondFrameAsTheScreenHeldIt) {
    CaptureOptions options = pngsIn("f", 9);
    // Nothing here creates "out", so the capture has to make the folder itself.
    options.gifPath = path("out/flight.gif");
    const CaptureSummary summary = run(options, "start Space\n1 Right\n2 F\n");
    EXPECT_EQ(summary.gifImages, 5);
    const reading::Gif gif = reading::decodeGif(readBytes(options.gifPath));
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, 320);
    EXPECT_EQ(gif.height, 200);
    // GIF delays are in hundredths of a second; two frames at about 70 Hz last some 2.85, held as
    // 3 for each image.
    EXPECT_EQ(gif.delays, (std::vector<int>{3, 3, 3, 3, 3}));
    ASSERT_EQ(gif.pictures.size(), 5u);
    for (int image = 0; image < 5; ++image) {
        // Images 0 to 4 are frames 1, 3, 5, 7 and 9.
        const int frame = 2 * image + 1;
        const reading::Png png = reading::decodePng(frameFile("f", frame));
        // This compares palette indices, not colours, so an entry of the palette is checked
        // separately.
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
    // The first newline of the separator also ends the start screen's last line, so it stays with
    // that part; the farewell begins after all three characters.
    const auto split = text.find("\n\f\n");
    ASSERT_NE(split, std::string::npos) << text;
    const std::string start = text.substr(0, split + 1);
    const std::string farewell = text.substr(split + 3);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(start.rfind("Orvanth v1a\n", 0), 0u) << start;
    EXPECT_NE(start.find("\nWait a sec...\nPress any key to begin...\n"), std::string::npos);
    EXPECT_EQ(start.substr(start.size() - 26), "Press any key to begin...\n");
    EXPECT_EQ(farewell.find("Orvanth v1a"), std::string::npos);
    EXPECT_EQ(farewell.substr(farewell.size() - 14), "See ya later!\n");

    // One path given in the options yields two files, with the screen's name put before the
    // extension.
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
    // Two of the 25 keys are taken in the frames; the 23 still waiting are used up without adding
    // to the count.
    EXPECT_EQ(summary.framesRun, 2);
    // The limit ended the flight, so the closing Esc does not count as the program quitting.
    EXPECT_FALSE(summary.programQuit);
    const std::string text = readText("screens.txt");
    EXPECT_EQ(text.substr(text.size() - 14), "See ya later!\n");
}

TEST_F(CaptureFlight, ARunThatWouldNeverEndIsRefused) {
    // None of these gives the frames a quit key, and no limit is set: the Q in the second is used
    // up at the prompt.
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

TEST_F(CaptureFlight, AnOutputFolderThatCannotBeMadeFailsBeforeTheFlight) {
    // A plain file holds the name the GIF's folder would need, so that folder cannot be made.
    writeFileAtomically(path("plain"), "", 0);
    CaptureOptions options = pngsIn("f", 5);
    options.gifPath = path("plain/flight.gif");
    try {
        run(options, "");
        FAIL() << "ran";
    } catch (const CaptureError& error) {
        EXPECT_EQ(error.exitStatus(), EXIT_WRITE_FAILED);
        // Only the start of the message is compared, leaving room for the reason after it.
        EXPECT_EQ(std::string(error.what()).rfind("cannot create folder " + path("plain"), 0), 0u)
            << error.what();
    }
}

}  // namespace
}  // namespace orvanth::capture
