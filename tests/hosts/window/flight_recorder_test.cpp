// --record's key script: the script's lines as a flight writes them.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hosts/window/flight/FlightRecorder.h"
#include "keyscript/KeyScript.h"

namespace orvanth {
namespace {

class FlightRecorderFile : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() /
                ("orvanth-record-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { std::filesystem::remove(path_); }
    std::string text() const {
        std::ifstream in(path_);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::filesystem::path path_;
};

// Each line is in the file as soon as its key is taken, and the capture
// tool reads the script as it stands.
TEST_F(FlightRecorderFile, WritesEachKeyAtOnceInTheCaptureToolsForm) {
    FlightRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.open(path_.string(), why)) << why;
    recorder.keyTaken(0, {'x', 0x2D});
    recorder.keyTaken(1, {0, 0x4D});
    EXPECT_NE(text().find("\n1 0x00,0x4D\n"), std::string::npos) << "not flushed: " << text();
    recorder.keyTaken(3, {'f', 0x21});
    recorder.keyTaken(3 + 1, {'q', 0x10});
    recorder.endedAt(90);  // the program quit: nothing more
    const KeyScript script = parseKeyScript(text(), "recorded");
    EXPECT_EQ(script.startKey, (BiosKeyCode{'x', 0x2D}));
    ASSERT_EQ(script.keys.size(), 3u);
    EXPECT_EQ(script.keys[0].frame, 1);
    EXPECT_EQ(script.keys[2].frame, 4);
    EXPECT_TRUE(script.quits);
    EXPECT_EQ(text().find("closed"), std::string::npos);
}

// A screenshot is a comment naming its file and the frame it shows, which
// leaves the script as the capture tool reads it.
TEST_F(FlightRecorderFile, NotesEachScreenshotWithTheFrameItShows) {
    FlightRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.open(path_.string(), why)) << why;
    recorder.screenshotTaken(0, "shots/orvanth-0001.png");
    recorder.keyTaken(0, {'x', 0x2D});
    recorder.screenshotTaken(37, "shots/orvanth-0002.png");
    recorder.keyTaken(40, {'q', 0x10});
    EXPECT_NE(text().find("\n# orvanth-0001.png shows the screen before frame 1\nstart x\n"
                          "# orvanth-0002.png shows frame 37\n40 q\n"),
              std::string::npos)
        << text();
    const KeyScript script = parseKeyScript(text(), "recorded");
    EXPECT_EQ(script.startKey, (BiosKeyCode{'x', 0x2D}));
    ASSERT_EQ(script.keys.size(), 1u);
    EXPECT_EQ(script.keys[0].frame, 40);
}

TEST_F(FlightRecorderFile, AClosedWindowEndsTheScriptWithEscForTheNextFrame) {
    FlightRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.open(path_.string(), why)) << why;
    recorder.keyTaken(0, {' ', 0x39});
    recorder.keyTaken(12, {0, 0x4B});
    recorder.endedAt(250);
    const KeyScript script = parseKeyScript(text(), "recorded");
    ASSERT_EQ(script.keys.size(), 2u);
    EXPECT_EQ(script.keys[1].frame, 251);
    EXPECT_TRUE(script.quits);
}

TEST(FlightRecorder, AFileThatCannotBeWrittenIsSaidBeforeTheFlight) {
    FlightRecorder recorder;
    std::string why;
    EXPECT_FALSE(recorder.open("/nonexistent-folder/flight.keys", why));
    EXPECT_EQ(why.rfind("cannot write the key script /nonexistent-folder/flight.keys: ", 0), 0u)
        << why;
    EXPECT_FALSE(recorder.recording());
    // A name that would act on the terminal is said escaped.
    EXPECT_FALSE(recorder.open("/nonexistent-folder/\x1b[2Jflight\n.keys", why));
    EXPECT_NE(why.find("/nonexistent-folder/\\x1B[2Jflight\\n.keys: "), std::string::npos) << why;
    // A file that opens but takes nothing is said the same way.
    EXPECT_FALSE(recorder.open("/dev/full", why));
    EXPECT_EQ(why, "cannot write the key script /dev/full: No space left on device");
    EXPECT_FALSE(recorder.recording());
}

}  // namespace
}  // namespace orvanth
