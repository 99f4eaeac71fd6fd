// The text screen as every host gives it as text: the page's copy for
// screen readers, the farewell left in the terminal, the capture tool's
// text files.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "hosts/common/ScreenText.h"
#include "hosts/headless/HeadlessHost.h"

namespace {

using orvanth::EmulatedPc;
using orvanth::ScreenText;
using orvanth::TextCell;

class ScreenTextTest : public testing::Test {
protected:
    void write(int row, int column, std::string_view characters) {
        for (std::size_t i = 0; i < characters.size(); ++i) {
            cells_[(row - 1) * EmulatedPc::TEXT_COLUMNS + column - 1 + static_cast<int>(i)]
                .character = static_cast<std::uint8_t>(characters[i]);
        }
    }

    std::string_view textOf(std::string_view row) {
        cells_ = {};
        write(1, 1, row);
        text_.update(cells_.data());
        return text_.text();
    }

    std::array<TextCell, EmulatedPc::TEXT_ROWS * EmulatedPc::TEXT_COLUMNS> cells_{};
    ScreenText text_;
};

TEST_F(ScreenTextTest, GivesTheRowsWithoutTrailingBlanksOrBlankRowsBelow) {
    write(1, 1, "By the Orvanth developers");
    write(2, 1, "See ya later!   ");
    write(4, 5, "indented");
    ASSERT_TRUE(text_.update(cells_.data()));
    EXPECT_EQ(text_.text(), "By the Orvanth developers\nSee ya later!\n\n    indented\n");
}

TEST_F(ScreenTextTest, ShowsEachCodeAsThePcDrawsIt) {
    struct Case {
        std::string_view row;
        std::string_view text;
    };
    // clang-format off
    const Case cases[] = {
        {"See ya later!",                          "See ya later!\n"},
        // Codes 1..31 are symbols, not control characters; NUL is a blank.
        {std::string_view("\x01\x0D\x1B", 3),      "\u263A\u266A\u2190\n"},
        {std::string_view("a\0b", 3),              "a b\n"},
        {std::string_view("a\0\0", 3),             "a\n"},
        // Two- and three-byte UTF-8 from the upper half: box drawing, accents.
        {"\xC9\xCD\xBB \x82t\xE9",                 "\u2554\u2550\u2557 \u00E9t\u0398\n"},
        {"\xE1\x9C",                               "\u00DF\u00A3\n"},
        // 0xFF is the no-break space, a character of its own.
        {"x\xFFy\xFF",                             "x\u00A0y\u00A0\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(textOf(c.row), c.text) << testing::PrintToString(std::string(c.row));
    }
}

TEST_F(ScreenTextTest, ReportsOnlyChanges) {
    EXPECT_TRUE(text_.update(cells_.data())) << "the first screen is news";
    EXPECT_EQ(text_.text(), "");
    EXPECT_FALSE(text_.update(cells_.data()));
    write(25, 80, "x");
    EXPECT_TRUE(text_.update(cells_.data()));
    EXPECT_EQ(text_.text().size(), 24 + 80 + 1);  // 24 blank rows, then 79 blanks and the x
    text_.clear();
    EXPECT_EQ(text_.text(), "");
    EXPECT_TRUE(text_.update(cells_.data())) << "after clear() the same screen is news again";
}

TEST_F(ScreenTextTest, HoldsAFullScreenOfThreeByteCharacters) {
    for (TextCell& cell : cells_) {
        cell.character = 0xDB;  // full block, U+2588
    }
    text_.update(cells_.data());
    EXPECT_EQ(text_.text().size(), ScreenText::CAPACITY - 1);
    EXPECT_EQ(text_.text().substr(0, 3), "\u2588");
    EXPECT_EQ(text_.c_str()[ScreenText::CAPACITY - 1], '\0');
}

TEST(ScreenTextOfThePc, IsTheTextScreenInTextModeAndBlankInGraphicsMode) {
    orvanth::HeadlessHost host;
    ScreenText text;
    ASSERT_EQ(host.next(), orvanth::HeadlessHost::Event::StartPrompt);
    EXPECT_TRUE(text.update(host.pc()));
    EXPECT_EQ(text.text().substr(0, 12), "Orvanth v1a\n");
    host.pushCharacter('x');
    ASSERT_EQ(host.next(), orvanth::HeadlessHost::Event::FrameDrawn);
    EXPECT_TRUE(text.update(host.pc())) << "the key list is gone with the graphics mode";
    EXPECT_EQ(text.text(), "");
    host.pushCharacter('q');
    ASSERT_EQ(host.next(), orvanth::HeadlessHost::Event::Ended);
    EXPECT_TRUE(text.update(host.pc()));
    EXPECT_NE(text.text().find("\nSee ya later!\n"), std::string_view::npos);
}

}  // namespace
