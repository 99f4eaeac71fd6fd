// --record's key script: every BIOS key word written so that the capture
// tool reads it back to a key the program takes the same way, and the
// script's lines as a flight writes them.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hosts/window/FlightRecorder.h"
#include "keyscript/KeyName.h"
#include "keyscript/KeyScript.h"
#include "pc/KeyboardBuffer.h"
#include "pc/KeyboardReads.h"

namespace orvanth {
namespace {

// What the program gets for a key word: at the prompt (a blocking read)
// and in the flight (the poll).
struct Taken {
    std::optional<std::uint8_t> read;
    KeyResult polled;
    friend bool operator==(const Taken& a, const Taken& b) {
        return a.read == b.read && a.polled == b.polled;
    }
};

Taken takenAs(BiosKeyCode key) {
    KeyboardBuffer buffer;
    buffer.push(key);
    buffer.push(key);
    return {readCharacter(buffer), pollCharacter(buffer)};
}

TEST(FlightRecorder, EveryKeyWordReadsBackToTheSameKeyForTheProgram) {
    for (int word = 0; word <= 0xFFFF; ++word) {
        const BiosKeyCode key{static_cast<std::uint8_t>(word & 0xFF),
                              static_cast<std::uint8_t>(word >> 8)};
        const std::string name = FlightRecorder::nameOf(key);
        const std::optional<BiosKeyCode> parsed = parseKeyName(name);
        ASSERT_TRUE(parsed) << std::hex << word << " written as " << name;
        ASSERT_EQ(takenAs(*parsed), takenAs(key)) << std::hex << word << " written as " << name;
    }
    struct Case {
        BiosKeyCode key;
        const char* name;
    };
    constexpr Case CASES[] = {
        {{'f', 0x21}, "f"},    {{'F', 0x21}, "F"},       {{' ', 0x39}, "Space"},
        {{'#', 0x04}, "0x23"}, {{0, 0x48}, "0x00,0x48"}, {{0xE0, 0x4D}, "0x00,0x4D"},
        {{27, 0x01}, "0x1B"},  {{'+', 0x4E}, "+"},       {{0, 0}, "0x00"},
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(FlightRecorder::nameOf(c.key), c.name);
    }
}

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
}

}  // namespace
}  // namespace orvanth
