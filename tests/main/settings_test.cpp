// orvanth's settings file: read under the command line, which overrides it,
// found where XDG_CONFIG_HOME or HOME says, refused with its name and the
// line's number, and written by --print-config so that it reads back the
// same.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "main/OrvanthOptions.h"

namespace orvanth {
namespace {

// A folder of its own for the files of one test, removed after it.
class SettingsTest : public ::testing::Test {
protected:
    // The process number and the test's name in the folder's name keep tests that run at the same
    // time in separate processes out of each other's files.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("orvanth-settings-" + std::to_string(::getpid()) + "-" + test->name());
        // A killed run with the same process number may have left files behind. Removing a folder
        // that does not exist is no error, so the usual first run passes here too.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    // Runs after a failed ASSERT as well, since that only returns from the test's body.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The path of a file in the folder holding `text`.
    std::string file(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = folder_ / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file, so a parse right after it sees the whole text. Opening truncates, so a second
        // call with the same name replaces the earlier text.
        std::ofstream(path) << text;
        return path.string();
    }

    // The command line read over `place`, its home "/home/me".
    static ParsedOrvanthOptions parse(std::vector<const char*> arguments,
                                      const std::string& defaultFile) {
        // The program's name takes the first place, as in main's argv. The vector comes in by
        // value, so the insertion leaves the caller's list alone, but the pointers in it must stay
        // valid until the call is over.
        arguments.insert(arguments.begin(), "orvanth");
        return parseOrvanthOptions(static_cast<int>(arguments.size()), arguments.data(),
                                   SettingsPlace{defaultFile, "/home/me"});
    }

    std::filesystem::path folder_;
};

TEST_F(SettingsTest, EachSettingMeansWhatItsOptionMeans) {
    // The comment and the blank line set nothing. A leading ~/ becomes the home that parse passes
    // in, so ~/in.keys is read as /home/me/in.keys, while flown.keys stays as written.
    const std::string path = file("orvanth.conf",
                                  "# as I like it\n"
                                  "scaling = integer\n"
                                  "look = crt\n"
                                  "present = vsync\n"
                                  "\n"
                                  "screenshots = ~/Pictures/orvanth\n"
                                  "fullscreen = true\n"
                                  "scale = 3\n"
                                  "record = flown.keys\n"
                                  "force = true\n"
                                  "play = ~/in.keys\n"
                                  "terminal-graphics = sixel\n");
    // With no arguments, any value below that differs from its default must have come from the
    // file.
    const ParsedOrvanthOptions parsed = parse({}, path);
    ASSERT_EQ(parsed.error, "");
    const WindowSettings& window = parsed.options.window;
    EXPECT_EQ(window.scaling, PictureScaling::Integer);
    EXPECT_EQ(window.look, PictureLook::Crt);
    EXPECT_EQ(window.present, PresentMode::Vsync);
    EXPECT_EQ(window.screenshotFolder, "/home/me/Pictures/orvanth");
    EXPECT_TRUE(window.fullScreen);
    EXPECT_EQ(window.scale, 3);
    EXPECT_EQ(window.recordPath, "flown.keys");
    EXPECT_TRUE(window.force);
    EXPECT_EQ(window.playPath, "/home/me/in.keys");
    EXPECT_EQ(parsed.options.terminalOptions.graphics, TerminalGraphics::Sixel);
    // The file has no terminal line: terminal-graphics = sixel is enough to switch the terminal
    // on.
    EXPECT_TRUE(parsed.options.terminal);
    // The file's window settings do not count as the window asked for.
    EXPECT_EQ(parsed.options.windowOption, "");

    // false leaves a flag as it is without the line.
    const ParsedOrvanthOptions off =
        parse({}, file("off.conf", "fullscreen = false\nterminal = false\nforce = false\n"));
    ASSERT_EQ(off.error, "");
    EXPECT_FALSE(off.options.window.fullScreen);
    EXPECT_FALSE(off.options.terminal);
    EXPECT_FALSE(off.options.window.force);
}

TEST_F(SettingsTest, AWrongLineIsOneLineWithTheFileAndTheLineNumber) {
    struct Case {
        const char* text;
        const char* error;  // after the file's name
    };
    const Case cases[] = {
        {"scaling = integer\nscalling = sharp\n", ":2: unknown setting \"scalling\""},
        {"fullscreen\n", ":1: a setting is NAME = VALUE, not \"fullscreen\""},
        {"fullscreen = yes\n", ":1: fullscreen needs true or false, not \"yes\""},
        {"scale = 0\n", ":1: scale needs a whole number from 1 to 16, not \"0\""},
        {"\n\nscaling = smooth\n", ":3: scaling needs sharp, integer or nearest, not \"smooth\""},
        {"look = scanlines\n", ":1: look needs sharp or crt, not \"scanlines\""},
        {"present = fast\n",
         ":1: present needs one of auto, exact, vsync, multiply, host, not \"fast\""},
        {"terminal-graphics = ascii\n",
         ":1: terminal-graphics needs kitty, sixel or symbols, not \"ascii\""},
        {"scale = 2\nscale = 3\n", ":2: scale is given twice"},
        {"screenshots =\n", ":1: screenshots needs a value"},
        {"help = true\n", ":1: unknown setting \"help\""},
        {"config = other.conf\n", ":1: unknown setting \"config\""},
        {"print-config = true\n", ":1: unknown setting \"print-config\""},
        {"--scale = 2\n", ":1: unknown setting \"--scale\""},
        {"scale = \x1b[2J\n", ":1: scale needs a whole number from 1 to 16, not \"\\x1B[2J\""},
    };
    // Every case is written under this one name, so the start of the expected message is the same
    // throughout.
    const std::string path = (folder_ / "orvanth.conf").string();
    for (const Case& c : cases) {
        file("orvanth.conf", c.text);
        const ParsedOrvanthOptions parsed = parse({}, path);
        EXPECT_EQ(parsed.error, path + c.error) << c.text;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << c.text;
    }
    // The file's name too is shown escaped.
    const std::string strange = file("a\x1b[2J.conf", "bogus = 1\n");
    // The file on disk has the raw escape byte in its name, while the expected text spells it out
    // with a backslash.
    EXPECT_EQ(parse({}, strange).error,
              (folder_ / "a\\x1B[2J.conf").string() + ":1: unknown setting \"bogus\"");
}

TEST_F(SettingsTest, TheCommandLineOverridesTheFile) {
    const std::string path =
        file("orvanth.conf", "scale = 2\nscaling = integer\nfullscreen = true\n");
    // scale is in both places and becomes 4, not 2, and naming it in both is not "given twice".
    // scaling is only in the file and keeps the file's value.
    const ParsedOrvanthOptions parsed = parse({"--scale", "4", "--fullscreen"}, path);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.window.scale, 4);
    EXPECT_EQ(parsed.options.window.scaling, PictureScaling::Integer);
    EXPECT_TRUE(parsed.options.window.fullScreen);
    // The recorded name comes from the command line, not from the file; of the two options given
    // here it is --scale, the first.
    EXPECT_EQ(parsed.options.windowOption, "--scale");
    // Twice on the command line is still twice.
    EXPECT_EQ(parse({"--scale", "4", "--scale=5"}, path).error, "--scale is given twice");
    // The file's window settings refuse neither --terminal nor the
    // terminal's own fallback, and --force in the file needs no --record.
    const std::string windowed =
        file("windowed.conf", "scale = 2\nforce = true\nscreenshots = shots\n");
    // scale = 2 from the file passes beside --terminal, whereas --scale 2 on the command line is
    // refused further down.
    const ParsedOrvanthOptions inTerminal = parse({"--terminal"}, windowed);
    EXPECT_EQ(inTerminal.error, "");
    EXPECT_TRUE(inTerminal.options.terminal);
    EXPECT_EQ(parse({}, windowed).options.windowOption, "");
    // The command line's own mistakes come first, whatever the file says.
    EXPECT_EQ(parse({"--bogus"}, file("bad.conf", "bogus = 1\n")).error,
              "unknown option \"--bogus\"");
    // The file is valid here, so the message is about the command line alone and carries no file
    // name or line number.
    EXPECT_EQ(parse({"--terminal", "--scale", "2"}, path).error,
              "--scale is for the window, not the terminal");
}

TEST_F(SettingsTest, WhichFileIsRead) {
    // Serves as a probe: its only line is a mistake, so an empty error proves that the file was
    // not read.
    const std::string bad = file("bad.conf", "bogus = 1\n");
    // Nearest differs from the default, Sharp, so the scaling tells whether this file was read.
    const std::string good = file("good.conf", "scaling = nearest\n");
    const std::string missing = (folder_ / "none.conf").string();

    // The default file need not be there; --config's must.
    EXPECT_EQ(parse({}, missing).error, "");
    // An empty path means there is no default file to look for, which is what orvanthSettingsPath
    // returns when it has no home to go by.
    EXPECT_EQ(parse({}, "").error, "");
    // The default file is good here, yet a missing --config file is an error and does not fall
    // back on it.
    EXPECT_EQ(parse({"--config", missing.c_str()}, good).error,
              "cannot read the settings file " + missing + ": No such file or directory");
    // --config reads its file instead of the default one, --no-config none.
    EXPECT_EQ(parse({"--config", good.c_str()}, bad).options.window.scaling,
              PictureScaling::Nearest);
    const ParsedOrvanthOptions none = parse({"--no-config"}, bad);
    EXPECT_EQ(none.error, "");
    EXPECT_EQ(none.options.window.scaling, PictureScaling::Sharp);
    EXPECT_EQ(parse({"--no-config", "--config", good.c_str()}, bad).error,
              "--no-config goes against --config");
    // --help and --version read no file.
    EXPECT_EQ(parse({"--help"}, bad).error, "");
    EXPECT_EQ(parse({"--version"}, bad).error, "");
    // Unlike --help and --version, --print-config depends on the settings in force, so the file is
    // read and its mistake reported.
    EXPECT_EQ(parse({"--print-config"}, bad).error, bad + ":1: unknown setting \"bogus\"");
}

// The function takes the values of the two variables as arguments, null standing for one that is
// not set, so the test need not touch the real environment.
TEST(SettingsPath, XdgConfigHomeElseHomesConfigFolder) {
    EXPECT_EQ(orvanthSettingsPath("/x/config", "/home/me"), "/x/config/orvanth/orvanth.conf");
    EXPECT_EQ(orvanthSettingsPath(nullptr, "/home/me"), "/home/me/.config/orvanth/orvanth.conf");
    EXPECT_EQ(orvanthSettingsPath("", "/home/me"), "/home/me/.config/orvanth/orvanth.conf");
    // The XDG rules accept only absolute paths, so a relative one is passed over just like an
    // empty or unset one.
    EXPECT_EQ(orvanthSettingsPath("relative", "/home/me"), "/home/me/.config/orvanth/orvanth.conf");
    EXPECT_EQ(orvanthSettingsPath(nullptr, nullptr), "");
    EXPECT_EQ(orvanthSettingsPath(nullptr, ""), "");
}

TEST_F(SettingsTest, PrintedSettingsReadBackTheSame) {
    // The second list sets every window option, with a folder whose name holds spaces and a # that
    // must not be taken for the start of a comment. Terminal graphics get a list of their own
    // because window options such as --scale clash with the terminal.
    const std::vector<std::vector<const char*>> commandLines = {
        {},
        {"--fullscreen", "--scale", "5", "--scaling", "nearest", "--look", "crt", "--present",
         "host", "--screenshots", "my shots # 1", "--record", "out.keys", "--force", "--play",
         "in.keys"},
        {"--terminal-graphics", "kitty"},
    };
    for (const auto& arguments : commandLines) {
        const ParsedOrvanthOptions first = parse(arguments, "");
        ASSERT_EQ(first.error, "");
        const WrittenSettings written = orvanthSettingsText(first.options);
        ASSERT_EQ(written.mistake, "");
        // Every setting is there, set or as a comment, each after its own.
        for (const char* name : {"fullscreen", "scale", "scaling", "look", "present", "record",
                                 "force", "play", "screenshots", "terminal", "terminal-graphics"}) {
            // The newline in front ties the match to the start of a line, and " = " right after
            // the name keeps terminal from matching terminal-graphics. A setting on the very first
            // line of the text would not be found.
            const bool set =
                written.text.find("\n" + std::string(name) + " = ") != std::string::npos;
            const bool unset =
                written.text.find("\n# " + std::string(name) + " =\n") != std::string::npos;
            // For two bools this is an exclusive or: it fails when a setting is missing altogether
            // and also when it appears both set and commented out.
            EXPECT_NE(set, unset) << name;
        }
        // The string returned by file lives until the end of this declaration, so its c_str() is
        // valid throughout the parse.
        const ParsedOrvanthOptions again =
            parse({"--config", file("printed.conf", written.text).c_str()}, "");
        ASSERT_EQ(again.error, "") << written.text;
        // Equal texts alone would not be enough: a setting lost in the first writing would be
        // missing from both. The fields are therefore compared with the first options too.
        // windowOption is left out, since settings read from a file leave it empty.
        EXPECT_EQ(orvanthSettingsText(again.options).text, written.text);
        const WindowSettings& a = first.options.window;
        const WindowSettings& b = again.options.window;
        EXPECT_EQ(a.fullScreen, b.fullScreen);
        EXPECT_EQ(a.scale, b.scale);
        EXPECT_EQ(a.scaling, b.scaling);
        EXPECT_EQ(a.look, b.look);
        EXPECT_EQ(a.present, b.present);
        EXPECT_EQ(a.screenshotFolder, b.screenshotFolder);
        EXPECT_EQ(a.recordPath, b.recordPath);
        EXPECT_EQ(a.force, b.force);
        EXPECT_EQ(a.playPath, b.playPath);
        EXPECT_EQ(first.options.terminal, again.options.terminal);
        EXPECT_EQ(first.options.terminalOptions.graphics, again.options.terminalOptions.graphics);
    }
    // A value no line of the file can hold is refused in one line.
    const ParsedOrvanthOptions odd = parse({"--screenshots", "shots\n"}, "");
    // The line break at the end of the folder's name would split the setting over two lines. The
    // mistake shows it as a backslash and an n, and so stays on one line itself.
    const WrittenSettings refused = orvanthSettingsText(odd.options);
    EXPECT_EQ(refused.mistake,
              "the screenshots \"shots\\n\" cannot be written as a line of a settings file");
}

}  // namespace
}  // namespace orvanth
