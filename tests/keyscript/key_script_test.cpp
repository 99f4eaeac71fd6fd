#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TakenAs.h"
#include "keyscript/KeyName.h"
#include "keyscript/KeyScript.h"
#include "keyscript/KeyScriptError.h"

namespace orvanth::capture {
namespace {

struct KeyNameCase {
    const char* text;
    std::uint8_t ascii;
    std::uint8_t scanCode;
};

class CaptureKeyName : public ::testing::TestWithParam<KeyNameCase> {};

TEST_P(CaptureKeyName, GivesTheBiosKeyWord) {
    const auto key = parseKeyName(GetParam().text);
    ASSERT_TRUE(key.has_value()) << GetParam().text;
    EXPECT_FALSE(key->pause) << GetParam().text;
    EXPECT_EQ(key->word.ascii, GetParam().ascii) << GetParam().text;
    EXPECT_EQ(key->word.scanCode, GetParam().scanCode) << GetParam().text;
}

// Pause has no key word: it holds the program. Its name reads back to it.
TEST(CaptureKeyName, PauseIsTheKeyThatHoldsTheProgram) {
    for (const char* text : {"Pause", "pause", "PAUSE"}) {
        EXPECT_EQ(parseKeyName(text), KeyStroke::pauseKey()) << text;
    }
    EXPECT_EQ(keyNameOf(KeyStroke::pauseKey()), "Pause");
    EXPECT_FALSE(quitsProgram(KeyStroke::pauseKey()));
}

// The key words are the BIOS's for the US layout: the character and the
// scan code of the key that types it.
INSTANTIATE_TEST_SUITE_P(
    Keys, CaptureKeyName,
    ::testing::Values(
        // Printable characters stand for the key that types them, case kept;
        // a shifted character comes from the main block, not the keypad.
        KeyNameCase{"F", 'F', 0x21}, KeyNameCase{"a", 'a', 0x1E}, KeyNameCase{"+", '+', 0x0D},
        KeyNameCase{"5", '5', 0x06}, KeyNameCase{"~", '~', 0x29}, KeyNameCase{"#", '#', 0x04},
        KeyNameCase{"/", '/', 0x35}, KeyNameCase{"\\", '\\', 0x2B},
        // Named keys, in any case.
        KeyNameCase{"Up", 0, 72}, KeyNameCase{"Down", 0, 80}, KeyNameCase{"Left", 0, 75},
        KeyNameCase{"right", 0, 77}, KeyNameCase{"Esc", 27, 0x01}, KeyNameCase{"ENTER", 13, 0x1C},
        KeyNameCase{"Space", ' ', 0x39}, KeyNameCase{"Backspace", 8, 0x0E},
        KeyNameCase{"Tab", 9, 0x0F},
        // Function keys: F1..F10 are contiguous, F11 and F12 are not.
        KeyNameCase{"F1", 0, 59}, KeyNameCase{"F10", 0, 68}, KeyNameCase{"F11", 0, 133},
        KeyNameCase{"F12", 0, 134}, KeyNameCase{"Alt+F1", 0, 104}, KeyNameCase{"Alt+F10", 0, 113},
        KeyNameCase{"Alt+F11", 0, 139}, KeyNameCase{"alt+f12", 0, 140},
        KeyNameCase{"Ctrl+A", 1, 0x1E}, KeyNameCase{"Ctrl+z", 26, 0x2C},
        // Raw bytes go in as written.
        KeyNameCase{"0x1B", 27, 0}, KeyNameCase{"0x7", 7, 0}, KeyNameCase{"0x00", 0, 0},
        KeyNameCase{"0xff", 255, 0}, KeyNameCase{"0x00,0x3B", 0, 59},
        KeyNameCase{"0x0,0x85", 0, 133}));

TEST(CaptureKeyName, RejectsWhatIsNoKey) {
    for (const char* text :
         {"",     " ",         "Ctrl+1",  "Ctrl+",          "Ctrl+AB", "F0",   "F13",
          "F1x",  "Alt+F0",    "Alt+F13", "Alt+X",          "Home",    "0x",   "0x100",
          "0xG1", "0x01,0x3B", "0x00,",   "0x00,0x3B,0x00", "Upp",     "\x7f", "\x01"}) {
        EXPECT_FALSE(parseKeyName(text).has_value()) << '"' << text << '"';
    }
}

TEST(CaptureKeyName, QuitKeysAreQAndEscapeAsCharacters) {
    for (const char* text : {"Q", "q", "Esc", "0x1B", "0x51"}) {
        EXPECT_TRUE(quitsProgram(*parseKeyName(text))) << text;
    }
    // An extended key whose scan code is the code of Q or Esc does not quit.
    for (const char* text : {"0x00,0x51", "0x00,0x1B", "0x00,0x01", "W", "Ctrl+Q"}) {
        EXPECT_FALSE(quitsProgram(*parseKeyName(text))) << text;
    }
}

TEST(CaptureKeyName, EveryKeyWordIsWrittenSoThatItReadsBackToTheSameKeyForTheProgram) {
    for (int word = 0; word <= 0xFFFF; ++word) {
        const BiosKeyCode key{static_cast<std::uint8_t>(word & 0xFF),
                              static_cast<std::uint8_t>(word >> 8)};
        const std::string name = keyNameOf(KeyStroke{key});
        const std::optional<KeyStroke> parsed = parseKeyName(name);
        ASSERT_TRUE(parsed && !parsed->pause) << std::hex << word << " written as " << name;
        ASSERT_EQ(takenAs(parsed->word), takenAs(key))
            << std::hex << word << " written as " << name;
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
        EXPECT_EQ(keyNameOf(KeyStroke{c.key}), c.name);
    }
}

TEST(CaptureKeyScript, StartKeyDefaultsToSpace) {
    const KeyScript script = parseKeyScript("", "keys");
    EXPECT_EQ(script.startKey, (BiosKeyCode{' ', 0x39}));
    EXPECT_TRUE(script.keys.empty());
    EXPECT_FALSE(script.quits);
}

TEST(CaptureKeyScript, KeysComeInFrameOrderAndScriptOrderWithinAFrame) {
    const KeyScript script = parseKeyScript(
        "# a flight\n"
        "start Up\n"
        "\n"
        "  3 Right\r\n"
        "3\tLeft\n"
        "10 F   # speed up\n"
        "10 B\n"
        "#10 Q\n"
        "10 0x23",  // the last line needs no line end
        "keys");
    EXPECT_EQ(script.startKey, (BiosKeyCode{0, 72}));
    ASSERT_EQ(script.keys.size(), 5u);
    const TimedKey expected[] = {
        {3, {0, 77}}, {3, {0, 75}}, {10, {'F', 0x21}}, {10, {'B', 0x30}}, {10, {'#', 0}}};
    for (std::size_t i = 0; i < script.keys.size(); ++i) {
        EXPECT_EQ(script.keys[i].frame, expected[i].frame) << i;
        EXPECT_EQ(script.keys[i].key, expected[i].key) << i;
    }
    EXPECT_FALSE(script.quits);
    EXPECT_TRUE(parseKeyScript("start Q\n500 Esc\n", "keys").quits);
    // The start key only answers the prompt; it never quits.
    EXPECT_FALSE(parseKeyScript("start Q\n", "keys").quits);
}

// A key that ends a pause is stored nowhere, so a quit key there quits
// nothing; the script then quits only at a quit key that reaches the poll.
TEST(CaptureKeyScript, AKeyEndingAPauseQuitsNothing) {
    struct Case {
        const char* text;
        int quitFrame;  // 0: the script never quits
    };
    const Case cases[] = {
        {"10 Pause\n20 Q\n", 0},
        {"10 Pause\n20 Esc\n30 Esc\n", 30},
        {"10 Pause\n20 Space\n30 Q\n", 30},
        {"10 Pause\n20 Pause\n30 Q\n", 30},  // the second Pause ends the first
        {"10 Q\n20 Pause\n", 10},
    };
    for (const Case& c : cases) {
        KeyScriptReader reader(std::string_view(c.text), "keys");
        reader.startKey();
        while (reader.nextKey()) {
        }
        EXPECT_EQ(reader.quits(), c.quitFrame != 0) << c.text;
        EXPECT_EQ(reader.quitFrame(), c.quitFrame) << c.text;
    }
}

struct BadScriptCase {
    std::string text;
    std::string message;
};

class CaptureBadKeyScript : public ::testing::TestWithParam<BadScriptCase> {};

TEST_P(CaptureBadKeyScript, IsAUsageErrorNamingTheLine) {
    try {
        parseKeyScript(GetParam().text, "flight.keys");
        FAIL() << "accepted: " << GetParam().text;
    } catch (const KeyScriptError& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

// Read without exceptions (as the page reads a link), the script stops at
// the same line with the same message, and gives nothing after it.
TEST_P(CaptureBadKeyScript, ReadWithoutThrowingStopsWithTheSameMessage) {
    KeyScriptReader reader(std::string_view(GetParam().text), "flight.keys");
    if (reader.readStartKey()) {
        while (reader.readNextKey()) {
        }
    }
    EXPECT_EQ(reader.error(), GetParam().message);
    EXPECT_FALSE(reader.readNextKey());
    EXPECT_EQ(reader.error(), GetParam().message);
}

const std::string LONG_LINE = "1 " + std::string(4095, 'F') + "\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, CaptureBadKeyScript,
    ::testing::Values(
        BadScriptCase{"1 F\n2 Home\n", "flight.keys:2: unknown key \"Home\""},
        BadScriptCase{"# x\n\n7\n", "flight.keys:3: no key after \"7\""},
        BadScriptCase{"1 F B\n", "flight.keys:1: one key a line, found more after \"F\""},
        BadScriptCase{"0 F\n",
                      "flight.keys:1: the frame needs a whole number from 1 to 2000000000, not "
                      "\"0\""},
        BadScriptCase{"-3 F\n",
                      "flight.keys:1: expected \"start\" or a frame number, found \"-3\""},
        BadScriptCase{"3x F\n",
                      "flight.keys:1: expected \"start\" or a frame number, found \"3x\""},
        BadScriptCase{"99999999999 F\n",
                      "flight.keys:1: the frame needs a whole number from 1 to 2000000000, not "
                      "\"99999999999\""},
        BadScriptCase{"2000000001 F\n",
                      "flight.keys:1: the frame needs a whole number from 1 to 2000000000, not "
                      "\"2000000001\""},
        BadScriptCase{"start Pause\n", "flight.keys:1: Pause cannot answer the start prompt"},
        BadScriptCase{"start F\nstart G\n",
                      "flight.keys:2: a second start key (the first is on line 1)"},
        // Lines go in frame order; the message names both lines.
        BadScriptCase{"1 F\n20 B\n# back\n10 F\n",
                      "flight.keys:4: frame 10 comes after frame 20 on line 2; lines go in frame "
                      "order"},
        BadScriptCase{"5 F\nstart G\n",
                      "flight.keys:2: the start key comes after the frame keys (line 1 is frame "
                      "5); it goes first"},
        // A line may be 4096 bytes long, not one more.
        BadScriptCase{LONG_LINE, "flight.keys:1: a line longer than 4096 bytes"}));

// What the user typed comes back escaped: control codes, NUL, bytes that are
// not ASCII and a very long word cannot reach the terminal as they are.
INSTANTIATE_TEST_SUITE_P(
    Escaped, CaptureBadKeyScript,
    ::testing::Values(
        BadScriptCase{"1 \x1b[31mred\x07\n", "flight.keys:1: unknown key \"\\x1B[31mred\\x07\""},
        BadScriptCase{std::string("1 F\0\n", 5), "flight.keys:1: unknown key \"F\\x00\""},
        BadScriptCase{"1 \xC3\xA9\xFF\n", "flight.keys:1: unknown key \"\\xC3\\xA9\\xFF\""},
        BadScriptCase{"\"quoted\"\\ F\n",
                      "flight.keys:1: expected \"start\" or a frame number, found "
                      "\"\\\"quoted\\\"\\\\\""},
        BadScriptCase{"1 F\n2 " + std::string(300, 'x') + "\n",
                      "flight.keys:2: unknown key \"" + std::string(60, 'x') + "...\""}));

TEST(CaptureKeyScript, AFileThatCannotBeOpenedOrReadIsAUsageError) {
    for (const char* path : {"no/such/file.keys", "."}) {
        try {
            KeyScriptFile file(path);
            file.reader().startKey();
            FAIL() << "read " << path;
        } catch (const KeyScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
}

// The reader holds one line at a time: a script far longer than any line
// limit, of long comment lines, reads to its keys.
TEST(CaptureKeyScript, AScriptOfAnyLengthIsReadLineByLine) {
    std::string text;
    const std::string comment = "# " + std::string(4000, '-') + "\n";
    for (int i = 0; i < 2000; ++i) {
        text += comment;
    }
    text += "7 F\n9 Q\n";
    const KeyScript script = parseKeyScript(text, "keys");
    ASSERT_EQ(script.keys.size(), 2u);
    EXPECT_EQ(script.keys[1].frame, 9);
    EXPECT_TRUE(script.quits);
}

}  // namespace
}  // namespace orvanth::capture
