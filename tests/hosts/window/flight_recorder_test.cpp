// --record's key script: the script's lines as a flight writes them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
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
    ASSERT_TRUE(recorder.open(path_.string(), false, why)) << why;
    recorder.keyTaken(0, {'x', 0x2D});
    recorder.keyTaken(1, {0, 0x4D});
    EXPECT_NE(text().find("\n1 0x00,0x4D\n"), std::string::npos) << "not flushed: " << text();
    recorder.keyTaken(3, {'f', 0x21});
    recorder.keyTaken(3 + 1, {'q', 0x10});
    // The program quit: its farewell, cut short by closing the window, adds
    // no key.
    recorder.ended(RunEnding::WindowClosed, 4);
    recorder.finish();
    EXPECT_FALSE(recorder.recording());
    const KeyScript script = parseKeyScript(text(), "recorded");
    EXPECT_EQ(script.startKey, (BiosKeyCode{'x', 0x2D}));
    ASSERT_EQ(script.keys.size(), 3u);
    EXPECT_EQ(script.keys[0].frame, 1);
    EXPECT_EQ(script.keys[2].frame, 4);
    EXPECT_TRUE(script.quits);
    EXPECT_TRUE(text().ends_with("\n4 q\n# Q (or Esc) ended the flight here\n")) << text();
}

// A screenshot is a comment naming its file and the frame it shows, which
// leaves the script as the capture tool reads it.
TEST_F(FlightRecorderFile, NotesEachScreenshotWithTheFrameItShows) {
    FlightRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.open(path_.string(), false, why)) << why;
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

// Each ending but the program's own quit ends the script with its comment
// and an Esc for the next frame, which the capture tool flies to the same
// end; a run that ended at the start-up screen flew no flight, and its
// script holds none, which is said.
TEST_F(FlightRecorderFile, EachEndingIsSaidAndFlownToItsEnd) {
    struct Case {
        RunEnding ending;
        const char* comment;
    };
    const Case cases[] = {
        {RunEnding::WindowClosed, "the window was closed"},
        {RunEnding::WindowDestroyed, "another program destroyed the window"},
        {RunEnding::KeyEndedPlay, "a key ended the playing"},
        {RunEnding::ButtonEndedPlay, "a gamepad button ended the playing"},
        {RunEnding::Interrupted, "SIGINT ended the run"},
        {RunEnding::Terminated, "SIGTERM ended the run"},
        {RunEnding::QuitAsked, "the desktop asked the run to end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        FlightRecorder recorder;
        std::string why;
        ASSERT_TRUE(recorder.open(path_.string(), true, why)) << why;
        recorder.keyTaken(0, {' ', 0x39});
        recorder.keyTaken(12, {0, 0x4B});
        recorder.ended(c.ending, 250);
        recorder.finish();
        EXPECT_TRUE(
            text().ends_with("\n12 0x00,0x4B\n# " + std::string(c.comment) + " here\n251 0x1B\n"))
            << text();
        const KeyScript script = parseKeyScript(text(), "recorded");
        ASSERT_EQ(script.keys.size(), 2u);
        EXPECT_EQ(script.keys[1].frame, 251);
        EXPECT_TRUE(script.quits);

        // The same ending at the start prompt, before any key: no flight.
        ASSERT_TRUE(recorder.open(path_.string(), true, why)) << why;
        recorder.screenshotTaken(0, "orvanth-0001.png");
        ::testing::internal::CaptureStderr();
        recorder.ended(c.ending, 0);
        recorder.finish();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "orvanth: the flight never began, so the key script " + path_.string() +
                      " holds none\n");
        EXPECT_TRUE(text().ends_with("# " + std::string(c.comment) +
                                     " at the start-up screen: no flight was flown\n"))
            << text();
        EXPECT_EQ(text().find("\nstart "), std::string::npos) << text();
        EXPECT_TRUE(parseKeyScript(text(), "recorded").keys.empty()) << text();
    }
}

// A pause is written as Pause at the frame it began and at the frame it
// ended, so that the capture tool holds the program as long; one at the
// start prompt is not written. A flight that ends while held gets an Esc to
// end the hold and one to quit.
TEST_F(FlightRecorderFile, WritesPausesAndEndsAHeldFlight) {
    FlightRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.open(path_.string(), false, why)) << why;
    recorder.holdKeyPressed(0, KeyStroke::pauseKey());
    recorder.holdKeyPressed(0, KeyStroke::pauseKey());
    recorder.keyTaken(0, {'x', 0x2D});
    recorder.keyTaken(10, {'f', 0x21});
    recorder.holdKeyPressed(10, KeyStroke::pauseKey());
    recorder.holdKeyPressed(80, KeyStroke::pauseKey());
    recorder.holdKeyPressed(90, KeyStroke::pauseKey());
    recorder.ended(RunEnding::WindowClosed, 95);
    recorder.finish();
    EXPECT_TRUE(
        text().ends_with("start x\n10 f\n10 Pause\n80 Pause\n90 Pause\n"
                         "# the window was closed here\n96 0x1B\n96 0x1B\n"))
        << text();
    const std::string written = text();
    KeyScriptReader reader(std::string_view(written), "recorded");
    reader.startKey();
    while (reader.nextKey()) {
    }
    EXPECT_EQ(reader.quitFrame(), 96) << "the second Esc quits";
}

// A file that holds something is not written over unless asked; an empty
// one, or one that is not a plain file, holds nothing to lose.
TEST_F(FlightRecorderFile, WritesOverAFileThatHoldsSomethingOnlyWhenAsked) {
    { std::ofstream(path_) << "start x\n14 q\n"; }
    FlightRecorder recorder;
    std::string why;
    EXPECT_FALSE(recorder.open(path_.string(), false, why));
    EXPECT_EQ(why, "cannot write the key script " + path_.string() +
                       ": it holds something already (--force writes over it)");
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(text(), "start x\n14 q\n");

    ASSERT_TRUE(recorder.open(path_.string(), true, why)) << why;
    recorder.keyTaken(0, {'x', 0x2D});
    EXPECT_EQ(parseKeyScript(text(), "recorded").keys.size(), 0u);
    EXPECT_EQ(text().find("14 q"), std::string::npos) << text();

    { std::ofstream{path_}; }
    EXPECT_TRUE(recorder.open(path_.string(), false, why)) << why;
    EXPECT_TRUE(recorder.open("/dev/null", false, why)) << why;
}

TEST(FlightRecorder, AFileThatCannotBeWrittenIsSaidBeforeTheFlight) {
    FlightRecorder recorder;
    std::string why;
    EXPECT_FALSE(recorder.open("/nonexistent-folder/flight.keys", false, why));
    EXPECT_EQ(why.rfind("cannot write the key script /nonexistent-folder/flight.keys: ", 0), 0u)
        << why;
    EXPECT_FALSE(recorder.recording());
    // A name that would act on the terminal is said escaped.
    EXPECT_FALSE(recorder.open("/nonexistent-folder/\x1b[2Jflight\n.keys", false, why));
    EXPECT_NE(why.find("/nonexistent-folder/\\x1B[2Jflight\\n.keys: "), std::string::npos) << why;
    // A file that opens but takes nothing is said the same way.
    EXPECT_FALSE(recorder.open("/dev/full", false, why));
    EXPECT_EQ(why, "cannot write the key script /dev/full: No space left on device");
    EXPECT_FALSE(recorder.recording());
}

// A pipe of the test's own: the recorder writes to its writing end by name,
// as --record /dev/stdout does into a pipe, and the test reads the other end
// when it likes, or never.
class RecordingPipe {
public:
    RecordingPipe() {
        int ends[2];
        EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        read_ = ends[0];
        write_ = ends[1];
    }
    ~RecordingPipe() {
        closeReadingEnd();
        ::close(write_);
    }
    std::string path() const { return "/dev/fd/" + std::to_string(write_); }
    // Fills the pipe to the brim with whole comment lines, as a reader that
    // has stopped reading leaves it.
    void fill() {
        ::fcntl(write_, F_SETFL, ::fcntl(write_, F_GETFL) | O_NONBLOCK);
        const std::string line = "# the pipe was full\n";
        while (::write(write_, line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
        }
    }
    // Everything the pipe holds now.
    std::string readWaiting() {
        ::fcntl(read_, F_SETFL, ::fcntl(read_, F_GETFL) | O_NONBLOCK);
        std::string text;
        char bytes[4096];
        for (ssize_t got; (got = ::read(read_, bytes, sizeof bytes)) > 0;) {
            text.append(bytes, static_cast<std::size_t>(got));
        }
        return text;
    }
    void closeReadingEnd() {
        if (read_ >= 0) {
            ::close(read_);
            read_ = -1;
        }
    }

private:
    int read_ = -1;
    int write_ = -1;
};

// Runs `flight` on a thread of its own and tells whether it ended within a
// few seconds. A flight stuck in a write is freed by reading the pipe, so
// that the test ends either way.
bool endsWithoutWaiting(const std::function<void()>& flight, RecordingPipe& pipe) {
    std::future<void> done = std::async(std::launch::async, flight);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        return true;
    }
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        pipe.readWaiting();
    }
    return false;
}

// The lines on standard error that say the recording stops.
int recordingStops(const std::string& errors) {
    int lines = 0;
    for (std::size_t at = errors.find("recording stops"); at != std::string::npos;
         at = errors.find("recording stops", at + 1)) {
        ++lines;
    }
    return lines;
}

// A pipe whose reader has stopped reading: the keys are taken and the
// flight goes on; once more lines wait than the recorder keeps, the
// recording stops in one line, and what reached the pipe is whole lines.
TEST(FlightRecorderPipe, AFullPipeNeverHoldsUpTheFlight) {
    RecordingPipe pipe;
    pipe.fill();
    FlightRecorder recorder;
    ::testing::internal::CaptureStderr();
    const bool ended = endsWithoutWaiting(
        [&] {
            std::string why;
            ASSERT_TRUE(recorder.open(pipe.path(), false, why)) << why;
            recorder.keyTaken(0, {'x', 0x2D});
            for (int frame = 1; frame <= 20'000; ++frame) {
                recorder.keyTaken(frame, {0, 0x4D});
            }
        },
        pipe);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended) << "the recorder waited for the pipe";
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(recordingStops(errors), 1) << errors;
    const std::string text = pipe.readWaiting();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NO_THROW(parseKeyScript(text, "piped"));
}

// Lines that find the pipe full wait, and go into it in order once its
// reader has read.
TEST(FlightRecorderPipe, LinesWaitForAPipeReadLate) {
    RecordingPipe pipe;
    pipe.fill();
    FlightRecorder recorder;
    const bool ended = endsWithoutWaiting(
        [&] {
            std::string why;
            ASSERT_TRUE(recorder.open(pipe.path(), false, why)) << why;
            recorder.keyTaken(0, {'x', 0x2D});
            recorder.keyTaken(5, {0, 0x4D});
        },
        pipe);
    EXPECT_TRUE(ended) << "the recorder waited for the pipe";
    pipe.readWaiting();
    recorder.writeWaiting();  // the next frame's
    std::string text = pipe.readWaiting();
    EXPECT_TRUE(text.ends_with("start x\n5 0x00,0x4D\n")) << text;
    recorder.keyTaken(9, {'f', 0x21});
    EXPECT_TRUE(recorder.recording());
    text += pipe.readWaiting();
    const KeyScript script = parseKeyScript(text, "piped");
    EXPECT_EQ(script.startKey, (BiosKeyCode{'x', 0x2D}));
    ASSERT_EQ(script.keys.size(), 2u);
    EXPECT_EQ(script.keys[0].frame, 5);
    EXPECT_EQ(script.keys[1].frame, 9);
}

// At the end, a pipe still full gets a moment to take the last lines; what
// it did not take is said.
TEST(FlightRecorderPipe, TheLastLinesAPipeDoesNotTakeAreSaid) {
    RecordingPipe pipe;
    pipe.fill();
    FlightRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.open(pipe.path(), false, why)) << why;
    recorder.keyTaken(0, {'x', 0x2D});
    recorder.ended(RunEnding::Terminated, 30);
    ::testing::internal::CaptureStderr();
    recorder.finish();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(recorder.recording());
    EXPECT_NE(errors.find("it took no more lines in a second; its last "), std::string::npos)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// A reader that goes away ends the recording, not the flight.
TEST(FlightRecorderPipe, AReaderThatLeavesStopsTheRecordingOnly) {
    RecordingPipe pipe;
    FlightRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.open(pipe.path(), false, why)) << why;
    pipe.closeReadingEnd();
    ::testing::internal::CaptureStderr();
    recorder.keyTaken(0, {'x', 0x2D});
    recorder.keyTaken(1, {0, 0x4D});
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(recordingStops(errors), 1) << errors;
    EXPECT_NE(errors.find("Broken pipe"), std::string::npos) << errors;
}

// A disk that fills during the flight, as a limit on the file's size makes
// it (a limit that leaves room for the line said on standard error, which
// the test keeps in a file too): the line that did not fit is taken back,
// and the file ends in whole lines that the capture tool reads.
TEST_F(FlightRecorderFile, ADiskThatFillsKeepsOnlyWholeLines) {
    FlightRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.open(path_.string(), false, why)) << why;
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit unlimited = limit;
    const auto size = static_cast<rlim_t>(std::filesystem::file_size(path_) + 300);
    limit.rlim_cur = size;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    ::testing::internal::CaptureStderr();
    recorder.keyTaken(0, {'x', 0x2D});
    for (int frame = 1; frame <= 100; ++frame) {
        recorder.keyTaken(frame, {0, 0x4D});
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(recordingStops(errors), 1) << errors;
    const std::string written = text();
    EXPECT_LE(written.size(), size);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), '\n') << written;
    const KeyScript script = parseKeyScript(written, "recorded");
    EXPECT_EQ(script.startKey, (BiosKeyCode{'x', 0x2D}));
    EXPECT_FALSE(script.keys.empty());
}

}  // namespace
}  // namespace orvanth
