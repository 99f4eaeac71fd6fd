// The text screen as the page's plain-text copy of it: what screen readers
// read, and what the browser test reads the start-up and farewell from.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "hosts/web/ScreenText.h"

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

TEST_F(ScreenTextTest, ShowsPcCharactersAsTheirUnicodeCharacters) {
    // Box corner, smiling face (code 1 is drawn, not a control), e acute; the
    // NUL and no-break-space glyphs are blank.
    write(1, 1, "\xC9\x01\x82");
    write(1, 4, std::string_view("\0x\xFFy", 4));
    text_.update(cells_.data());
    EXPECT_EQ(text_.text(), "\u2554\u263A\u00E9 x y\n");
    EXPECT_STREQ(text_.c_str(), "\u2554\u263A\u00E9 x y\n");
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

}  // namespace
