// A settings file read through the table of options the command line is
// read with: each line a setting, comments and blanks left out, a flag's
// true and false, a path's leading ~, the one line for each mistake with the
// file and the line's number, and the file written back as it reads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TakenOptions.h"
#include "commandline/SettingsFile.h"

namespace orvanth {
namespace {

constexpr std::array<Option<Taken>, 6> OPTIONS = {{
    {{.name = "--flag"}, takeAny},
    {{.name = "--word", .takesValue = true}, takeAny},
    {{.name = "--number", .takesValue = true}, takeNumber},
    {{.name = "--folder", .takesValue = true, .takesPath = true}, takeAny},
    {{.name = "--config", .takesValue = true, .commandLineOnly = true}, takeAny},
    {{.name = "--help", .shortName = "-h", .endsReading = true, .commandLineOnly = true}, takeAny},
}};

struct FileCase {
    const char* text;
    std::string mistake;
    std::vector<std::string> taken;  // up to the mistake, if any
};

TEST(SettingsFile, ReadsEachSettingAsItsOptionOrSaysTheLineThatIsWrong) {
    const FileCase cases[] = {
        {"", "", {}},
        {"\n\n   \n# a comment\n   # an indented one\n", "", {}},
        // Blanks around the name and the value, a last line without its end,
        // a line end of two characters.
        {"word=a\n  number =  2  \r\n\tflag\t= true", "", {"word=a", "number=2", "flag"}},
        // "=" and "#" inside a value are the value's.
        {"word = a=b # not a comment\n", "", {"word=a=b # not a comment"}},
        // false is a flag not given.
        {"flag = false\nword = x\n", "", {"word=x"}},
        // A path's leading ~ alone or before / is the home folder; no other.
        {"folder = ~/Pictures/orvanth\n", "", {"folder=/home/me/Pictures/orvanth"}},
        {"folder = ~\n", "", {"folder=/home/me"}},
        {"folder = ~other/x\n", "", {"folder=~other/x"}},
        {"folder = a/~/b\n", "", {"folder=a/~/b"}},
        {"word = ~/x\n", "", {"word=~/x"}},
        // The file's own mistakes, with its line number.
        {"word = a\nflag\n", "my.conf:2: a setting is NAME = VALUE, not \"flag\"", {"word=a"}},
        {"= 2\n", "my.conf:1: a setting is NAME = VALUE, not \"= 2\"", {}},
        {"\n\nnumbr = 2\n", "my.conf:3: unknown setting \"numbr\"", {}},
        {"--number = 2\n", "my.conf:1: unknown setting \"--number\"", {}},
        {"h = true\n", "my.conf:1: unknown setting \"h\"", {}},
        {"help = true\n", "my.conf:1: unknown setting \"help\"", {}},
        {"config = other.conf\n", "my.conf:1: unknown setting \"config\"", {}},
        {"Flag = true\n", "my.conf:1: unknown setting \"Flag\"", {}},
        {"flag = yes\n", "my.conf:1: flag needs true or false, not \"yes\"", {}},
        {"flag =\n", "my.conf:1: flag needs true or false, not \"\"", {}},
        {"word =   \n", "my.conf:1: word needs a value", {}},
        {"flag = true\nflag = false\n", "my.conf:2: flag is given twice", {"flag"}},
        {"word = a\nword = a\n", "my.conf:2: word is given twice", {"word=a"}},
        // The program's own answer, with the name as the file writes it.
        {"number = 3\nflag = true\n", "my.conf:1: number needs 1 or 2", {}},
        // The user's bytes are shown escaped, never sent as they are.
        {"\x1b[2J = 1\n", "my.conf:1: unknown setting \"\\x1B[2J\"", {}},
        {"flag = \xE2\x9C\x93\n",
         "my.conf:1: flag needs true or false, not \"\\xE2\\x9C\\x93\"",
         {}},
    };
    for (const FileCase& c : cases) {
        Taken taken;
        EXPECT_EQ(readSettings(OPTIONS, taken, c.text, "my.conf", "/home/me"), c.mistake) << c.text;
        EXPECT_EQ(taken.options, c.taken) << c.text;
    }
}

TEST(SettingsFile, ALeadingTildeWithoutAHomeIsRefusedAndTheFileNameShownEscaped) {
    Taken taken;
    EXPECT_EQ(readSettings(OPTIONS, taken, "folder = ~/x\n", "a.conf", ""),
              "a.conf:1: folder starts with ~, and HOME is not set");
    EXPECT_EQ(readSettings(OPTIONS, taken, "bogus = 1\n", "\x1b]0;x\a.conf", "/home/me"),
              "\\x1B]0;x\\x07.conf:1: unknown setting \"bogus\"");
}

TEST(SettingsFile, WrittenSettingsReadBackTheSame) {
    const ShownSetting settings[] = {
        {"--flag", "a flag", "true"},
        {"--word", "a word", "two words = # not a comment"},
        {"--number", "a number", std::nullopt},
        {"--folder", "a folder", "/home/me/x"},
    };
    const WrittenSettings written = writeSettings("the heading", settings);
    ASSERT_EQ(written.mistake, "");
    EXPECT_EQ(written.text,
              "# the heading\n\n# a flag\nflag = true\n\n# a word\nword = two words = # not a "
              "comment\n\n# a number\n# number =\n\n# a folder\nfolder = /home/me/x\n");
    Taken taken;
    EXPECT_EQ(readSettings(OPTIONS, taken, written.text, "my.conf", "/home/me"), "");
    EXPECT_EQ(taken.options, (std::vector<std::string>{"flag", "word=two words = # not a comment",
                                                       "folder=/home/me/x"}));

    // A value no line holds as it is.
    for (const char* value : {"a\nb", " a", "a\t", "~/x", "~"}) {
        const ShownSetting one[] = {{"--folder", "a folder", value}};
        const WrittenSettings refused = writeSettings("the heading", one);
        EXPECT_EQ(refused.text, "") << value;
        EXPECT_NE(refused.mistake.find("cannot be written"), std::string::npos) << value;
        EXPECT_EQ(refused.mistake.find('\n'), std::string::npos) << value;
    }
}

TEST(SettingsFile, AFileReadOrWhyNot) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("settings-file-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "a.conf") << "flag = true\n";

    const SettingsFileText there = readSettingsFile((folder / "a.conf").string());
    EXPECT_FALSE(there.missing);
    EXPECT_EQ(there.mistake, "");
    EXPECT_EQ(there.text, "flag = true\n");

    for (const std::filesystem::path& missing :
         {folder / "none.conf", folder / "no" / "a.conf", folder / "a.conf" / "x.conf"}) {
        const SettingsFileText read = readSettingsFile(missing.string());
        EXPECT_TRUE(read.missing) << missing;
        EXPECT_NE(read.mistake.find(missing.string()), std::string::npos) << read.mistake;
    }

    // A folder is there, and cannot be read.
    const SettingsFileText notAFile = readSettingsFile(folder.string());
    EXPECT_FALSE(notAFile.missing);
    EXPECT_EQ(notAFile.mistake,
              "cannot read the settings file " + folder.string() + ": Is a directory");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvanth
