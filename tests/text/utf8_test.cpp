// The hosts' one UTF-8 codec: typed text in, the text screen out. Every
// character has one spelling; anything else is no character.

#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using orvanth::Utf8;

// Marks the rows that must be refused. The check of single() below expects no character wherever
// first is BAD, so a row with a correctly encoded replacement character would not fit this table;
// ReadsWhatItWrites covers that one.
constexpr char32_t BAD = Utf8::REPLACEMENT;

// A refused row always has firstSize 1: next() steps over a single byte, so reading resumes at the
// byte after it. After a lone \xC3 the A that follows is still read as itself.
struct DecodeCase {
    const char* what;
    std::string_view bytes;
    char32_t first;         // the character next() reads first
    std::size_t firstSize;  // the bytes it takes
};

// The rows sit on both sides of each limit. \xE0\x9F\xBF would come to 0x7FF, which fits in two
// bytes, so it is overlong, while \xE0\xA0\x80 is 0x800, the first to need three. \xF4\x90\x80\x80
// would be 0x110000, one past the last code point.
TEST(Utf8, ReadsTheShortestFormsAndNothingElse) {
    // clang-format off
    const DecodeCase cases[] = {
        {"ASCII",                      "A",                'A',        1},
        {"two bytes, the smallest",    "\xC2\x80",         0x80,       2},
        {"two bytes",                  "\xC3\xA9",         0xE9,       2},
        {"three bytes, the smallest",  "\xE0\xA0\x80",     0x800,      3},
        {"three bytes, box drawing",   "\xE2\x95\x94",     0x2554,     3},
        {"last before the surrogates", "\xED\x9F\xBF",     0xD7FF,     3},
        {"first after the surrogates", "\xEE\x80\x80",     0xE000,     3},
        {"four bytes, the smallest",   "\xF0\x90\x80\x80", 0x10000,    4},
        {"four bytes, the largest",    "\xF4\x8F\xBF\xBF", 0x10FFFF,   4},
        {"overlong NUL",               "\xC0\x80",         BAD,        1},
        {"overlong slash",             "\xC1\xAF",         BAD,        1},
        {"overlong in three bytes",    "\xE0\x9F\xBF",     BAD,        1},
        {"overlong in four bytes",     "\xF0\x8F\xBF\xBF", BAD,        1},
        {"first surrogate half",       "\xED\xA0\x80",     BAD,        1},
        {"last surrogate half",        "\xED\xBF\xBF",     BAD,        1},
        {"beyond U+10FFFF",            "\xF4\x90\x80\x80", BAD,        1},
        {"a lead above U+10FFFF",      "\xF5\x80\x80\x80", BAD,        1},
        {"the last such lead",         "\xF7\xBF\xBF\xBF", BAD,        1},
        {"a five-byte lead",           "\xF8\x88\x80\x80\x80", BAD,    1},
        {"a lone continuation byte",   "\x80" "A",         BAD,        1},
        {"a lead and then ASCII",      "\xC3" "A",         BAD,        1},
        {"cut at the end",             "\xE2\x95",         BAD,        1},
        {"0xFF",                       "\xFF",             BAD,        1},
    };
    // clang-format on
    for (const DecodeCase& c : cases) {
        // Both the input and a result of next(): it reads from this offset and leaves it just past
        // what it took.
        std::size_t at = 0;
        EXPECT_EQ(Utf8::next(c.bytes, at), c.first) << c.what;
        EXPECT_EQ(at, c.firstSize) << c.what;
        // single() reports refusal as nullopt where next() gives the replacement character, and it
        // also wants the character to fill the whole text.
        EXPECT_EQ(Utf8::single(c.bytes), c.first == BAD || c.firstSize != c.bytes.size()
                                             ? std::nullopt
                                             : std::optional<char32_t>(c.first))
            << c.what;
    }
}

// next() answers BAD both for a broken sequence and for one whose end has not arrived; cutShort()
// tells the two apart. sequenceLength() looks at the lead byte alone, so \xE2 followed by A still
// has length 3 although cutShort() is false.
TEST(Utf8, TellsACharacterCutShortFromBytesThatStartNone) {
    struct LeadCase {
        std::string_view bytes;
        std::size_t length;  // of the character the first byte leads
        bool cutShort;
    };
    // clang-format off
    const LeadCase cases[] = {
        {"A",                1, false},
        {"\x80",             0, false},  // a continuation byte
        {"\xBF",             0, false},
        {"\xC0",             0, false},  // could only lead an overlong form
        {"\xC1",             0, false},
        {"\xC2",             2, true},
        {"\xDF",             2, true},
        {"\xE0",             3, true},
        {"\xE2\x95",         3, true},
        {"\xE2\x95\x94",     3, false},  // whole
        {"\xE2" "A",         3, false},  // malformed, nothing to wait for
        {"\xEF",             3, true},
        {"\xF0\x90\x80",     4, true},
        {"\xF4",             4, true},
        {"\xF5",             0, false},  // would lead a code above U+10FFFF
        {"\xF7",             0, false},
        {"\xF8",             0, false},
        {"\xFF",             0, false},
    };
    // clang-format on
    for (const LeadCase& c : cases) {
        // char may be signed, which would make \x80 negative, hence the cast. The messages widen
        // the byte to unsigned so that it prints as a hex number, not as a character.
        const auto lead = static_cast<std::uint8_t>(c.bytes[0]);
        EXPECT_EQ(Utf8::sequenceLength(lead), c.length) << std::hex << unsigned{lead};
        EXPECT_EQ(Utf8::cutShort(c.bytes), c.cutShort) << std::hex << unsigned{lead};
    }
}

TEST(Utf8, ReadsWhatItWrites) {
    // Covers every encoded length from one to four bytes. U+FFFD is here as a real character:
    // next() returns the same value as for a refused byte, but takes three bytes instead of one,
    // and single() accepts it.
    for (const char32_t c :
         {U'A', U'\u00E9', U'\u00A0', U'\u2554', U'\uFFFD', U'\U0001F600', U'\U0010FFFF'}) {
        std::string text;
        Utf8::append(text, c);
        std::size_t at = 0;
        EXPECT_EQ(Utf8::next(text, at), c) << static_cast<unsigned>(c);
        EXPECT_EQ(at, text.size()) << static_cast<unsigned>(c);
        EXPECT_EQ(Utf8::single(text), c) << static_cast<unsigned>(c);
    }
}

TEST(Utf8, WritesNoCharacterAsTheReplacementCharacter) {
    for (const char32_t notCharacter : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string text;
        Utf8::append(text, notCharacter);
        EXPECT_EQ(text, "\uFFFD") << static_cast<unsigned>(notCharacter);
    }
}

TEST(Utf8, SingleTakesExactlyOneCharacter) {
    EXPECT_EQ(Utf8::single(""), std::nullopt);
    EXPECT_EQ(Utf8::single("ArrowLeft"), std::nullopt);
    EXPECT_EQ(Utf8::single("\u00E9e"), std::nullopt);
}

}  // namespace
