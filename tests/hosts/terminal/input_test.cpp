// Terminal input: what the common terminals send for a key press, and the
// BIOS key word it must store.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/terminal/TerminalInput.h"
#include "hosts/terminal/TerminalKeys.h"

namespace orvanth {
namespace {

// The key word an input stores; nothing for Pause, which holds the program.
std::optional<BiosKeyCode> biosKeyOf(const TerminalInput& input) {
    const std::optional<KeyStroke> stroke = strokeOf(input);
    if (!stroke || stroke->pause) {
        return std::nullopt;
    }
    return stroke->word;
}

struct KeyCase {
    const char* name;
    std::string bytes;
    std::uint8_t ascii;
    std::uint8_t scanCode;
};

// Decodes the whole input, waiting as a host would when a sequence is cut.
std::vector<DecodedInput> decodeAll(std::string_view bytes) {
    std::vector<DecodedInput> out;
    while (!bytes.empty()) {
        DecodedInput decoded = decodeTerminalInput(bytes, true);
        if (decoded.length == 0) {
            decoded = decodeTerminalInput(bytes, false);  // nothing more came
        }
        out.push_back(decoded);
        bytes.remove_prefix(decoded.length);
    }
    return out;
}

std::optional<BiosKeyCode> onlyKey(const std::string& bytes) {
    const std::vector<DecodedInput> all = decodeAll(bytes);
    if (all.size() != 1) {
        ADD_FAILURE() << "decoded as " << all.size() << " inputs";
        return std::nullopt;
    }
    return biosKeyOf(all[0].input);
}

const KeyCase KEY_CASES[] = {
    // Characters and control characters
    {"letter", "a", 'a', 0x1E},
    {"capital", "Q", 'Q', 0x10},
    {"digit", "5", '5', 0x06},
    {"shifted digit", "!", '!', 0x02},
    {"plus", "+", '+', 0x0D},
    {"space", " ", ' ', 0x39},
    {"enter", "\r", 0x0D, 0x1C},
    {"tab", "\t", 0x09, 0x0F},
    {"backspace", "\x7f", 0x08, 0x0E},
    {"escape alone", "\x1b", 0x1B, 0x01},
    {"ctrl+c", "\x03", 0x03, 0x2E},
    {"ctrl+z", "\x1a", 0x1A, 0x2C},
    {"ctrl+a", "\x01", 0x01, 0x1E},
    {"ctrl+j", "\n", 0x0A, 0x24},
    {"ctrl+space", std::string(1, '\0'), 0x00, 0x03},
    {"alt+x", "\x1bx", 0x00, 0x2D},
    {"alt+escape", "\x1b\x1b", 0x00, 0x01},
    {"typed e acute", "\xc3\xa9", 0x82, 0x00},
    // The cursor block, normal and application mode, with modifiers
    {"up", "\x1b[A", 0x00, 0x48},
    {"down", "\x1b[B", 0x00, 0x50},
    {"right", "\x1b[C", 0x00, 0x4D},
    {"left", "\x1b[D", 0x00, 0x4B},
    {"application up", "\x1bOA", 0x00, 0x48},
    {"ctrl+right", "\x1b[1;5C", 0x00, 0x74},
    {"alt+up", "\x1b[1;3A", 0x00, 0x98},
    {"alt+up as esc esc", "\x1b\x1b[A", 0x00, 0x98},
    {"home", "\x1b[H", 0x00, 0x47},
    {"end vt", "\x1b[4~", 0x00, 0x4F},
    {"delete", "\x1b[3~", 0x00, 0x53},
    {"page down", "\x1b[6~", 0x00, 0x51},
    // Function keys in their several spellings
    {"f1 ss3", "\x1bOP", 0x00, 0x3B},
    {"f4 ss3", "\x1bOS", 0x00, 0x3E},
    {"f1 vt", "\x1b[11~", 0x00, 0x3B},
    {"f1 linux", "\x1b[[A", 0x00, 0x3B},
    {"f5 linux", "\x1b[[E", 0x00, 0x3F},
    {"f5", "\x1b[15~", 0x00, 0x3F},
    {"f10", "\x1b[21~", 0x00, 0x44},
    {"f11", "\x1b[23~", 0x00, 0x85},
    {"f12", "\x1b[24~", 0x00, 0x86},
    {"shift+f2", "\x1b[1;2Q", 0x00, 0x55},
    {"alt+f1", "\x1b[1;3P", 0x00, 0x68},
    {"alt+f3 kitty", "\x1b[13;3~", 0x00, 0x6A},
    {"alt+f5", "\x1b[15;3~", 0x00, 0x6C},
    {"alt+f12", "\x1b[24;3~", 0x00, 0x8C},
    {"ctrl+f1", "\x1b[1;5P", 0x00, 0x5E},
    {"shift+tab", "\x1b[Z", 0x00, 0x0F},
    // The keypad where the terminal reports it
    {"application keypad 8", "\x1bOx", '8', 0x48},
    {"application keypad plus", "\x1bOk", '+', 0x4E},
    {"application keypad enter", "\x1bOM", 0x0D, 0x1C},
    {"kitty keypad 1", "\x1b[57400u", '1', 0x4F},
    {"kitty keypad 5", "\x1b[57404u", '5', 0x4C},
    {"kitty keypad left", "\x1b[57417u", 0x00, 0x4B},
    {"kitty keypad minus", "\x1b[57412u", '-', 0x4A},
    // The kitty keyboard protocol's other keys, and xterm's modified keys
    {"kitty escape", "\x1b[27u", 0x1B, 0x01},
    {"kitty enter", "\x1b[13u", 0x0D, 0x1C},
    {"kitty ctrl+a", "\x1b[97;5u", 0x01, 0x1E},
    {"kitty ctrl+c", "\x1b[99;5u", 0x03, 0x2E},
    {"kitty alt+f", "\x1b[102;3u", 0x00, 0x21},
    {"kitty shift+a", "\x1b[97;2u", 'A', 0x1E},
    {"kitty repeat", "\x1b[97;1:2u", 'a', 0x1E},
    {"xterm modified ctrl+a", "\x1b[27;5;97~", 0x01, 0x1E},
    // A sequence start left alone is Alt with its key
    {"esc [ alone", "\x1b[", 0x00, 0x1A},
    {"esc O alone", "\x1bO", 0x00, 0x18},
};

class TerminalKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(TerminalKeyTest, StoresTheBiosKey) {
    const KeyCase& c = GetParam();
    const std::optional<BiosKeyCode> key = onlyKey(c.bytes);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ascii, c.ascii);
    EXPECT_EQ(key->scanCode, c.scanCode);
}

std::string caseName(const testing::TestParamInfo<KeyCase>& param) {
    std::string name;
    for (const char c : std::string(param.param.name)) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Sequences, TerminalKeyTest, testing::ValuesIn(KEY_CASES), caseName);

TEST(TerminalInput, AnUnfinishedSequenceWaitsForMore) {
    for (const std::string_view start :
         {"\x1b", "\x1b[", "\x1b[1;", "\x1b[24", "\x1bO", "\x1b[[", "\xc3", "\x1b_Gi=31;OK"}) {
        EXPECT_EQ(decodeTerminalInput(start, true).length, 0u) << start;
    }
}

TEST(TerminalInput, OnlyTheStartOfACharacterWaitsForTheRest) {
    struct LeadCase {
        std::string_view bytes;
        bool waits;
    };
    const LeadCase cases[] = {
        {"\xc2", true},
        {"\xdf", true},
        {"\xe0", true},
        {"\xe2\x95", true},
        {"\xef", true},
        {"\xf0", true},
        {"\xf4\x8f\xbf", true},
        // No character starts so: dropped at once, not waited for.
        {"\x80", false},
        {"\xbf", false},
        {"\xc0", false},
        {"\xc1", false},
        {"\xf5", false},
        {"\xf6", false},
        {"\xf7", false},
        {"\xf8", false},
        {"\xff", false},
    };
    for (const LeadCase& c : cases) {
        const std::string shown = testing::PrintToString(std::string(c.bytes));
        const DecodedInput now = decodeTerminalInput(c.bytes, true);
        EXPECT_EQ(now.length, c.waits ? 0u : 1u) << shown;
        EXPECT_FALSE(biosKeyOf(now.input).has_value()) << shown;
        if (c.waits) {  // nothing more came: the bytes are dropped whole
            EXPECT_EQ(decodeTerminalInput(c.bytes, false).length, c.bytes.size()) << shown;
        }
        // A key typed next is read as itself.
        std::vector<BiosKeyCode> keys;
        for (const DecodedInput& decoded : decodeAll(std::string(c.bytes) + "a")) {
            if (const std::optional<BiosKeyCode> key = biosKeyOf(decoded.input)) {
                keys.push_back(*key);
            }
        }
        EXPECT_EQ(keys, (std::vector<BiosKeyCode>{{'a', 0x1E}})) << shown;
    }
}

// Terminals of the kitty keyboard protocol send Pause, and Num Lock with
// Ctrl (the Pause of keyboards without one); xterm sends nothing for either.
TEST(TerminalInput, KittysPauseAndCtrlNumLockAreThePauseKey) {
    const struct {
        const char* bytes;
        bool pause;
    } cases[] = {{"\x1b[57362u", true},
                 {"\x1b[57362;2u", true},
                 {"\x1b[57360;5u", true},
                 {"\x1b[57360u", false}};
    for (const auto& c : cases) {
        const std::vector<DecodedInput> all = decodeAll(c.bytes);
        ASSERT_EQ(all.size(), 1u) << c.bytes + 1;
        const std::optional<KeyStroke> stroke = strokeOf(all[0].input);
        EXPECT_EQ(stroke.has_value() && stroke->pause, c.pause) << c.bytes + 1;
        EXPECT_EQ(stroke.has_value(), c.pause) << c.bytes + 1 << ": Num Lock alone stores nothing";
    }
}

TEST(TerminalInput, KeysSentTogetherStayApart) {
    const std::vector<DecodedInput> all = decodeAll("\x1b[A\x1b[1;5Dq\x1b\x1b[24~x");
    std::vector<BiosKeyCode> keys;
    for (const DecodedInput& decoded : all) {
        if (const std::optional<BiosKeyCode> key = biosKeyOf(decoded.input)) {
            keys.push_back(*key);
        }
    }
    const std::vector<BiosKeyCode> expected = {
        {0, 0x48}, {0, 0x73}, {'q', 0x10}, {0, 0x8C}, {'x', 0x2D}};
    EXPECT_EQ(keys, expected);
}

TEST(TerminalInput, RepliesAreToldFromKeys) {
    struct ReplyCase {
        std::string bytes;
        bool isReply;
    };
    const ReplyCase cases[] = {
        {"\x1b[?62;4;22c", true},       // device attributes, sixel among them
        {"\x1b[?1u", true},             // keyboard protocol flags
        {"\x1b_Gi=31;OK\x1b\\", true},  // graphics protocol answer
        {"\x1b[6;20;10t", true},        // cell size in pixels
        {"\x1bP1$r0m\x1b\\", true},     // a setting reported
        {"\x1b]11;rgb:0000/0000/0000\x07", true},
        {"\x1b[I", false},        // focus in: ignored, no key
        {"\x1b[200~", false},     // a paste begins
        {"\x1b[5;10R", false},    // a cursor position report is no F3
        {"\x1b[97;1:3u", false},  // a key released
    };
    for (const ReplyCase& c : cases) {
        const DecodedInput decoded = decodeTerminalInput(c.bytes, true);
        EXPECT_EQ(decoded.length, c.bytes.size()) << c.bytes.substr(1);
        EXPECT_EQ(decoded.input.kind == TerminalInput::Kind::Reply, c.isReply) << c.bytes.substr(1);
        if (c.isReply) {
            EXPECT_EQ(decoded.input.reply, c.bytes);
        }
        EXPECT_FALSE(biosKeyOf(decoded.input).has_value()) << c.bytes.substr(1);
    }
}

TEST(TerminalInput, AnEscBeforeAReplyIsTheEscKey) {
    const std::vector<DecodedInput> all = decodeAll("\x1b\x1b_Gi=31;OK\x1b\\");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(biosKeyOf(all[0].input), (BiosKeyCode{0x1B, 0x01}));
    EXPECT_EQ(all[1].input.kind, TerminalInput::Kind::Reply);
    EXPECT_EQ(all[1].input.reply, "\x1b_Gi=31;OK\x1b\\");
}

TEST(TerminalInput, MalformedTextStoresNothing) {
    for (const std::string_view bytes :
         {"\xc0\xaf", "\xed\xa0\x80", "\xff", "\xe2\x82\xac" /* euro: no PC character */}) {
        for (const DecodedInput& decoded : decodeAll(bytes)) {
            EXPECT_FALSE(biosKeyOf(decoded.input).has_value());
            EXPECT_GT(decoded.length, 0u);
        }
    }
}

}  // namespace
}  // namespace orvanth
