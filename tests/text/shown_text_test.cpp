/*
 * Checks quotedText() against a table of texts and the exact quoted form each must give. Printable
 * ASCII stays as it is, quotes and backslashes gain a backslash, and other bytes become escapes. A
 * text longer than 60 bytes is cut there, with dots inside the closing quote.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/ShownText.h"

namespace orvanth {
namespace {

struct ShownCase {
    std::string text;
    std::string shown;
};

class CaptureShownText : public ::testing::TestWithParam<ShownCase> {};

TEST_P(CaptureShownText, LeavesNothingATerminalWouldAct) {
    EXPECT_EQ(quotedText(GetParam().text), GetParam().shown);
}

// The text with a NUL is built with its length, 3, since a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, CaptureShownText,
    ::testing::Values(ShownCase{"Home", "\"Home\""}, ShownCase{"a b~", "\"a b~\""},
                      ShownCase{"\x1b[31mred\x07", "\"\\x1B[31mred\\x07\""},
                      ShownCase{std::string("F\0x", 3), "\"F\\x00x\""},
                      ShownCase{"\t\n\r", "\"\\t\\n\\r\""},
                      ShownCase{"\x7F\x80\xFF", "\"\\x7F\\x80\\xFF\""},
                      // Invalid UTF-8 and valid UTF-8 alike come as bytes.
                      ShownCase{"\xC3\xA9\xC3", "\"\\xC3\\xA9\\xC3\""},
                      ShownCase{"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
                      ShownCase{std::string(61, 'x'), "\"" + std::string(60, 'x') + "...\""},
                      ShownCase{std::string(60, '\x01'), [] {
                                    // The limit counts bytes of the text, not of the output: 60
                                    // control bytes grow to 240 characters and are still shown
                                    // whole, without dots.
                                    std::string all = "\"";
                                    for (int i = 0; i < 60; ++i) {
                                        all += "\\x01";
                                    }
                                    return all + "\"";
                                }()}));

}  // namespace
}  // namespace orvanth
