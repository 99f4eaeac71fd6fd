// The one reading of a command line that orvanth and orvanth-capture share:
// both forms of a value, flags, options that end the reading, and the one
// line for each mistake, against a small table of each kind of option.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "TakenOptions.h"
#include "commandline/OptionTable.h"

namespace orvanth {
namespace {

constexpr std::array<Option<Taken>, 5> OPTIONS = {{
    {{.name = "--flag"}, takeAny},
    {{.name = "--file", .takesValue = true}, takeAny},
    {{.name = "--number", .takesValue = true}, takeNumber},
    {{.name = "--help", .shortName = "-h", .endsReading = true}, takeAny},
    {{.name = "--version", .endsReading = true}, takeAny},
}};

struct ReadCase {
    std::vector<const char*> arguments;
    std::string mistake;
    std::vector<std::string> taken;  // up to the mistake, if any
};

TEST(OptionTable, ReadsEachOptionInOrderOrSaysTheFirstMistake) {
    const ReadCase cases[] = {
        {{}, "", {}},
        // A value in the next argument or after "=", which may hold "=" itself.
        {{"--file", "a.txt", "--number=2", "--flag"}, "", {"--file=a.txt", "--number=2", "--flag"}},
        {{"--file=a=b"}, "", {"--file=a=b"}},
        // The next argument is the value, whatever it looks like.
        {{"--file", "--flag"}, "", {"--file=--flag"}},
        {{"--file", "-"}, "", {"--file=-"}},
        // An option that ends the reading leaves the rest unread, mistakes too;
        // a mistake before it is said.
        {{"--flag", "-h", "--bogus", "--flag"}, "", {"--flag", "-h"}},
        {{"--version", "--number", "7"}, "", {"--version"}},
        {{"--bogus", "--help"}, "unknown option \"--bogus\"", {}},
        // The command line's own mistakes.
        {{"--flag=yes"}, "--flag takes no value", {}},
        {{"--help=me"}, "--help takes no value", {}},
        {{"--file"}, "--file needs a value", {}},
        {{"--file="}, "--file needs a value", {}},
        {{"--flag", "--file", ""}, "--file needs a value", {"--flag"}},
        {{"--flag", "--flag"}, "--flag is given twice", {"--flag"}},
        {{"--file", "a", "--file=b"}, "--file is given twice", {"--file=a"}},
        {{"--bogus=1"}, "unknown option \"--bogus=1\"", {}},
        {{"-x"}, "unknown option \"-x\"", {}},
        {{"-h=1"}, "unknown option \"-h=1\"", {}},
        {{"-"}, "unknown option \"-\"", {}},
        {{"a.txt"}, "unexpected argument \"a.txt\"", {}},
        {{""}, "unexpected argument \"\"", {}},
        // The program's own answer to a value, and nothing read after it.
        {{"--number", "3", "--bogus"}, "--number needs 1 or 2", {}},
        // The user's bytes are quoted, never sent to the terminal as they are.
        {{"--\x1b[2J"}, "unknown option \"--\\x1B[2J\"", {}},
        {{"\xE2\x9C\x93"}, "unexpected argument \"\\xE2\\x9C\\x93\"", {}},
    };
    for (const ReadCase& c : cases) {
        std::vector<const char*> argv = c.arguments;
        argv.insert(argv.begin(), "program");
        Taken taken;
        const std::string said =
            readOptions(OPTIONS, taken, static_cast<int>(argv.size()), argv.data());
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(said, c.mistake) << shown;
        EXPECT_EQ(taken.options, c.taken) << shown;
    }
}

}  // namespace
}  // namespace orvanth
