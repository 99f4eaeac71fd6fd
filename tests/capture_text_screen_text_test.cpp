#include <gtest/gtest.h>

#include <string>

#include "capture/TextScreenText.h"

namespace orvanth::capture {
namespace {

std::string asUtf8(std::string_view bytes) {
    std::string out;
    appendAsUtf8(bytes, out);
    return out;
}

TEST(CaptureTextScreenText, ShowsEachCodeAsThePcDrawsIt) {
    EXPECT_EQ(asUtf8("See ya later!"), "See ya later!");
    // NUL is a blank glyph; codes 1..31 are symbols, not control characters.
    EXPECT_EQ(asUtf8(std::string_view("\x00\x01\x0D\x1B", 4)), " \u263A\u266A\u2190");
    // Two- and three-byte UTF-8 from the upper half: box drawing, accents.
    EXPECT_EQ(asUtf8("\xC9\xCD\xBB\x82\xE1\x9C"), "\u2554\u2550\u2557\u00E9\u00DF\u00A3");
}

}  // namespace
}  // namespace orvanth::capture
