// Print Screen's files: the bytes the capture tool writes for the same
// screen, names that never overwrite, the pictures folder, and one line
// when a shot cannot be written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "capture/FlightCapture.h"
#include "keyscript/KeyScript.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/window/Screenshots.h"

namespace orvanth {
namespace {

// Reads in binary mode, so no newline translation can hide a difference between two pictures. A
// file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowScreenshots : public ::testing::Test {
protected:
    // Each test gets a folder named after itself, so tests in this fixture do not see each other's
    // files. Clearing it first removes what an interrupted run may have left, which would
    // otherwise shift the numbers the shots get.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            std::filesystem::temp_directory_path() / ("orvanth-shots-" + std::string(info->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // A temporary file open for both writing and reading, so that logged() can read back what
        // Screenshots wrote to it.
        log_ = std::tmpfile();
    }
    void TearDown() override {
        std::fclose(log_);
        std::filesystem::remove_all(folder_);
    }
    // Returns the whole log since the test began, not just the lines since the last call. Reading
    // on to the end of the file matters: it leaves the position where the next log line belongs,
    // and C lets a stream go from reading to writing there without another seek.
    std::string logged() const {
        std::rewind(log_);
        std::string text;
        for (int c = std::fgetc(log_); c != EOF; c = std::fgetc(log_)) {
            text += static_cast<char>(c);
        }
        return text;
    }

    std::filesystem::path folder_;
    std::FILE* log_ = nullptr;
};

// Frame 40 of a flight started with Space, in both tools: the window's shot
// is the capture tool's frame file, byte for byte; so is the start-up screen.
TEST_F(WindowScreenshots, AreTheCaptureToolsPicturesByteForByte) {
    capture::CaptureOptions options;
    options.pngFolder = (folder_ / "frames").string();
    options.textPngPath = (folder_ / "text.png").string();
    options.frames = 40;
    capture::captureFlight(options, nullptr, stderr, false);

    // The second flight must match the captured one: the same start-up screen, the same Space and
    // the same frame count. The text shot has to come before the Space is pushed, while the prompt
    // is still showing.
    HeadlessHost host;
    ASSERT_EQ(host.next(), HeadlessHost::Event::StartPrompt);
    Screenshots shots((folder_ / "shots").string(), log_);
    const std::optional<std::string> textShot = shots.take(host.pc(), host.pc().time());
    host.pushCharacter(' ');
    while (host.frameNumber() < 40) {
        host.next();
    }
    const std::optional<std::string> frameShot = shots.take(host.pc(), host.pc().time());
    // Both optionals are dereferenced below, so a missing shot has to stop the test here, with the
    // log as the explanation.
    ASSERT_TRUE(textShot && frameShot) << logged();
    // The options name text.png, but the capture tool's start-up screen is read from
    // text-start.png.
    EXPECT_EQ(readBytes(*textShot), readBytes(folder_ / "text-start.png"));
    EXPECT_EQ(readBytes(*frameShot), readBytes(folder_ / "frames" / "frame-000040.png"));
    // The shots folder did not exist before, so numbering starts at 0001, and one Screenshots
    // object counts on from there.
    EXPECT_EQ(std::filesystem::path(*textShot).filename(), "orvanth-0001.png");
    EXPECT_EQ(std::filesystem::path(*frameShot).filename(), "orvanth-0002.png");
    EXPECT_EQ(logged(),
              "orvanth: screenshot " + *textShot + "\norvanth: screenshot " + *frameShot + "\n");
}

TEST_F(WindowScreenshots, NeverWriteOverAFileThatIsThere) {
    // Taking 1 and 3 leaves a gap at 2. Three shots must therefore get 2, then skip 3 for 4, then
    // take 5, which shows that each name is checked against the folder and not just the first.
    for (const char* taken : {"orvanth-0001.png", "orvanth-0003.png"}) {
        std::ofstream(folder_ / taken) << "mine";
    }
    HeadlessHost host;
    host.next();
    Screenshots shots(folder_.string(), log_);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        const std::optional<std::string> shot = shots.take(host.pc(), 0);
        ASSERT_TRUE(shot) << logged();
        names.push_back(std::filesystem::path(*shot).filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"orvanth-0002.png", "orvanth-0004.png",
                                               "orvanth-0005.png"}));
    // The right names alone would not show that the old files survived, so their contents are read
    // back too.
    for (const char* taken : {"orvanth-0001.png", "orvanth-0003.png"}) {
        const std::vector<std::uint8_t> bytes = readBytes(folder_ / taken);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "mine");
    }
}

TEST_F(WindowScreenshots, AFailedShotIsOneLineAndTheNextMayWork) {
    // An ordinary file stands where a parent folder is needed, so creating the shots folder fails
    // whatever rights the user running the test has.
    std::ofstream(folder_ / "a-file") << "not a folder";
    HeadlessHost host;
    host.next();
    Screenshots shots((folder_ / "a-file" / "shots").string(), log_);
    EXPECT_FALSE(shots.take(host.pc(), 0));
    const std::string line = logged();
    // A result of 0 from rfind with start position 0 means the line begins with this text.
    EXPECT_EQ(line.rfind("orvanth: cannot write a screenshot in ", 0), 0u) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    // The folder made since: the next shot goes in.
    std::filesystem::remove(folder_ / "a-file");
    // The same Screenshots object is used again, so one failure must not switch later shots off.
    EXPECT_TRUE(shots.take(host.pc(), 0));
}

TEST(WindowScreenshotFolder, ReadsThePicturesFolderFromUserDirs) {
    struct Case {
        const char* userDirs;
        const char* folder;
    };
    // $HOME is replaced by the second argument, so "$HOME/Bilder" becomes "/home/pat/Bilder",
    // while an absolute path stays as it is. Leading spaces and a missing final newline are
    // accepted. A commented-out line, a relative path, an unclosed quote or no entry gives the
    // empty string.
    constexpr Case CASES[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/pat/Pictures"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n",
         "/home/pat/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/shots\"", "/srv/shots"},
        {"  XDG_PICTURES_DIR=\"$HOME/Fotos mit Leerzeichen\"\n", "/home/pat/Fotos mit Leerzeichen"},
        {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""},
        {"XDG_PICTURES_DIR=\"relative/path\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/unclosed\n", ""},
        {"", ""},
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(Screenshots::picturesFolderIn(c.userDirs, "/home/pat"), c.folder) << c.userDirs;
    }
}

}  // namespace
}  // namespace orvanth
