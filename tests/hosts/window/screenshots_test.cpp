// Print Screen's files: names that never overwrite, the pictures folder, and
// one line when a shot cannot be written.

#include "hosts/window/screenshots/Screenshots.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hosts/headless/HeadlessHost.h"
#include "support/ScreenshotLog.h"

namespace orvanth {
namespace {

using WindowScreenshots = ScreenshotLog;

// Numbers 1 and 3 are taken before the first shot, so three shots must land in 0002, 0004 and
// 0005: the gap is filled, 0003 is stepped over, and counting goes on from there.
TEST_F(WindowScreenshots, NeverWriteOverAFileThatIsThere) {
    for (const char* taken : {"orvanth-0001.png", "orvanth-0003.png"}) {
        // The temporary stream is destroyed at the end of the statement, which closes the file, so
        // its bytes are there before a shot looks for a free name.
        std::ofstream(folder_ / taken) << "mine";
    }
    HeadlessHost host;
    host.next();
    Screenshots shots(folder_.string(), log_);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        // An empty optional means the shot failed. The assertion stops the test there, since the
        // next line dereferences the result.
        const std::optional<std::string> shot = shots.take(host.pc(), 0);
        ASSERT_TRUE(shot) << logged();
        names.push_back(std::filesystem::path(*shot).filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"orvanth-0002.png", "orvanth-0004.png",
                                               "orvanth-0005.png"}));
    // The names alone would not show a file that was truncated or replaced, so the two seeded
    // files are read back as well.
    for (const char* taken : {"orvanth-0001.png", "orvanth-0003.png"}) {
        const std::vector<std::uint8_t> bytes = readBytes((folder_ / taken).string());
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "mine");
    }
}

// A folder below a regular file cannot be created, whatever the user's permissions, which makes
// the failure dependable. One Screenshots object takes both shots, so a failure must not leave it
// refusing later ones.
TEST_F(WindowScreenshots, AFailedShotIsOneLineAndTheNextMayWork) {
    std::ofstream(folder_ / "a-file") << "not a folder";
    HeadlessHost host;
    host.next();
    Screenshots shots((folder_ / "a-file" / "shots").string(), log_);
    EXPECT_FALSE(shots.take(host.pc(), 0));
    const std::string line = logged();
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the line begins with this text.
    EXPECT_EQ(line.rfind("orvanth: cannot write a screenshot in ", 0), 0u) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    // The folder made since: the next shot goes in.
    std::filesystem::remove(folder_ / "a-file");
    // Neither a-file nor shots exists by now, so this shot succeeds only if both levels of the
    // folder are created on the way.
    EXPECT_TRUE(shots.take(host.pc(), 0));
}

// A folder named with a line end and an escape sequence is said escaped, so
// that the message stays one line and cannot act on the terminal.
TEST_F(WindowScreenshots, AFolderNameIsSaidEscaped) {
    std::ofstream(folder_ / "a-file") << "not a folder";
    HeadlessHost host;
    host.next();
    // The hex escape ends at the bracket, which is no hex digit, so the name holds a real escape
    // byte and a real line feed. The regular file above it makes the shot fail and the name get
    // printed.
    Screenshots shots((folder_ / "a-file" / "red\x1b[31m\nshots").string(), log_);
    EXPECT_FALSE(shots.take(host.pc(), 0));
    const std::string line = logged();
    // The expected text has literal backslashes: the escape byte is written as the four characters
    // \x1B with a capital B, and the line feed as \n.
    EXPECT_NE(line.find("red\\x1B[31m\\nshots"), std::string::npos) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
}

// The parser gets the file's text and the home folder as arguments, so this test needs neither
// files nor environment variables. An empty result stands for no usable setting.
TEST(WindowScreenshotFolder, ReadsThePicturesFolderFromUserDirs) {
    struct Case {
        const char* userDirs;
        const char* folder;
    };
    // The rows fix the syntax: leading blanks are accepted, a commented, relative or unclosed
    // value gives nothing, escaped quotes and dollars lose their backslash, and the last of two
    // settings wins. $HOME counts only as a whole name, so $HOMEWORK/Pictures must not become the
    // home folder followed by WORK/Pictures.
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
        {"XDG_PICTURES_DIR=\"$HOME/Say \\\"cheese\\\" \\$5\"\n", "/home/pat/Say \"cheese\" $5"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/pat"},  // turned off: the home folder, as
                                                        // xdg-user-dir says
        {"XDG_PICTURES_DIR=\"$HOMEWORK/Pictures\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\nXDG_PICTURES_DIR=\"/srv/later\"\n", "/srv/later"},
        {"", ""},
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(Screenshots::picturesFolderIn(c.userDirs, "/home/pat"), c.folder) << c.userDirs;
    }
    // Without a home folder, "$HOME/..." names none.
    EXPECT_EQ(Screenshots::picturesFolderIn("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""), "");
}

// The environment as a test sets it, put back as it was afterwards.
class Environment {
public:
    // The old value has to be saved before setenv replaces it, otherwise the destructor would put
    // the test's own value back.
    void set(const char* name, const std::string& value) {
        keep(name);
        ::setenv(name, value.c_str(), 1);
    }
    void unset(const char* name) {
        keep(name);
        ::unsetenv(name);
    }
    // A variable that was not set is removed again rather than set to an empty string, since
    // programs can tell the two apart.
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    // Only the first call for a name records anything. If HOME is set twice, the second call finds
    // its entry and returns, so the value from before the test is kept and not the one the first
    // call set.
    void keep(const char* name) {
        for (const auto& entry : saved_) {
            if (entry.first == name) {
                return;
            }
        }
        // The text is copied into a string because the pointer from getenv may stop being valid
        // once the environment changes. Null becomes nullopt, meaning not set.
        const char* value = std::getenv(name);
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // Each name appears once, with its value from before the first change.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Where shots go without --screenshots: XDG_PICTURES_DIR from the
// environment, else from user-dirs.dirs in XDG_CONFIG_HOME or ~/.config,
// each only when that folder is there; else the current folder.
TEST_F(WindowScreenshots, GoToThePicturesFolderElseTheCurrentOne) {
    const std::filesystem::path home = folder_ / "home";
    std::filesystem::create_directories(home / ".config");
    std::filesystem::create_directories(home / "Bilder");
    std::filesystem::create_directories(folder_ / "elsewhere");
    std::filesystem::create_directories(folder_ / "config");
    std::ofstream(home / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // No Fotos folder is created under home, so this file names a folder that is not there. That
    // case expects the current folder, not a second look in ~/.config.
    std::ofstream(folder_ / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    struct Case {
        const char* what;
        const char* pictures;  // XDG_PICTURES_DIR; nullptr: not set
        const char* config;    // XDG_CONFIG_HOME; nullptr: not set
        bool hasHome;
        // The expected result, where a dot is the current folder.
        std::filesystem::path folder;
    };
    // These strings are named locals because the cases keep only their c_str pointers, which would
    // dangle if taken from temporaries.
    const std::string elsewhere = (folder_ / "elsewhere").string();
    const std::string config = (folder_ / "config").string();
    const Case cases[] = {
        {"user-dirs.dirs in ~/.config", nullptr, nullptr, true, home / "Bilder"},
        {"the environment first", elsewhere.c_str(), nullptr, true, elsewhere},
        {"a folder in the environment that is not there", "/nonexistent/pictures", nullptr, true,
         home / "Bilder"},
        {"XDG_CONFIG_HOME's user-dirs.dirs, whose folder is not there", nullptr, config.c_str(),
         true, "."},
        {"a relative XDG_CONFIG_HOME is ignored", nullptr, "config", true, home / "Bilder"},
        {"no home, no setting", nullptr, nullptr, false, "."},
    };
    for (const Case& c : cases) {
        // A new object for each case restores the variables at the end of every pass, even when an
        // expectation fails.
        Environment environment;
        // All three variables are either set or removed in each case, so the settings of the
        // machine running the test cannot reach the result.
        c.pictures ? environment.set("XDG_PICTURES_DIR", c.pictures)
                   : environment.unset("XDG_PICTURES_DIR");
        c.config ? environment.set("XDG_CONFIG_HOME", c.config)
                 : environment.unset("XDG_CONFIG_HOME");
        c.hasHome ? environment.set("HOME", home.string()) : environment.unset("HOME");
        EXPECT_EQ(Screenshots::defaultFolder(), c.folder.string()) << c.what;
    }
}

}  // namespace
}  // namespace orvanth
