// The final text screen as the terminal shows it, and typed text decoded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/window/TerminalEcho.h"
#include "hosts/window/Utf8.h"

namespace {

using orvanth::TerminalEcho;
using orvanth::Utf8;

TEST(TerminalEcho, WritesPcCharactersAsUtf8Lines) {
    std::string out;
    TerminalEcho::appendRow(out, "See ya later!");
    TerminalEcho::appendRow(out, std::string("\x01\xC9\xCD\xBB \x82t\xE9", 8));
    TerminalEcho::appendRow(out, std::string("a\0b", 3));
    EXPECT_EQ(out, "See ya later!\n\u263A\u2554\u2550\u2557 \u00E9t\u0398\na b\n");
}

TEST(Utf8, DecodesWhatItEncodes) {
    const std::vector<char32_t> characters = {U'A', U'\u00E9', U'\u2554', U'\U0001F600'};
    std::string text;
    for (char32_t c : characters) {
        Utf8::append(text, c);
    }
    std::size_t at = 0;
    for (char32_t c : characters) {
        ASSERT_LT(at, text.size());
        EXPECT_EQ(Utf8::next(text, at), c);
    }
    EXPECT_EQ(at, text.size());
}

TEST(Utf8, MalformedBytesGiveReplacementCharactersAndMoveOn) {
    const std::string text =
        "\xC3"  // cut: a lead byte and then ASCII
        "A"
        "\x80"       // a lone continuation byte
        "\xE2\x95";  // cut at the end
    std::size_t at = 0;
    EXPECT_EQ(Utf8::next(text, at), U'\uFFFD');
    EXPECT_EQ(Utf8::next(text, at), U'A');
    EXPECT_EQ(Utf8::next(text, at), U'\uFFFD');
    EXPECT_EQ(Utf8::next(text, at), U'\uFFFD');
    EXPECT_EQ(Utf8::next(text, at), U'\uFFFD');
    EXPECT_EQ(at, text.size());
}

}  // namespace
