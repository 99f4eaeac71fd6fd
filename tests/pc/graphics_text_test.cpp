// Text in the 320 x 200 graphics mode: 40 x 25 cells of 8 x 8 pixels painted
// from the PC character set, and the status text printed at the top-left
// corner every frame. Cells are compared with the glyphs themselves, so the
// tests hold whatever the font looks like.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CaseName.h"
#include "pc/EmulatedPc.h"
#include "pc/PcFonts.h"

namespace orvanth {
namespace {

constexpr int WIDTH = Platform::SCREEN_WIDTH;
constexpr int HEIGHT = Platform::SCREEN_HEIGHT;
constexpr std::uint8_t GLYPH_COLOUR = 15;
constexpr std::uint8_t MARKER = 7;  // a colour text never paints

class GraphicsTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(screen.enterGraphicsMode()); }

    std::uint8_t pixel(int x, int y) const { return pc.framebuffer()[y * WIDTH + x]; }

    // Fills the cell (row, column) and a one-pixel frame round it with MARKER.
    void markAround(int row, int column) {
        for (int y = 8 * (row - 1) - 1; y <= 8 * row; ++y) {
            for (int x = 8 * (column - 1) - 1; x <= 8 * column; ++x) {
                screen.setPixel(x, y, MARKER);
            }
        }
    }

    // Whether the cell (row, column) shows the glyph of this character.
    ::testing::AssertionResult cellShows(int row, int column, std::uint8_t character) const {
        for (int line = 0; line < 8; ++line) {
            for (int bit = 0; bit < 8; ++bit) {
                const bool set = (fonts::GLYPHS_8X8[character][line] & (0x80 >> bit)) != 0;
                const std::uint8_t expected = set ? GLYPH_COLOUR : 0;
                const int x = 8 * (column - 1) + bit;
                const int y = 8 * (row - 1) + line;
                if (pixel(x, y) != expected) {
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is " << int{pixel(x, y)}
                           << ", expected " << int{expected};
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    bool screenIsBlank() const {
        for (int i = 0; i < WIDTH * HEIGHT; ++i) {
            if (pc.framebuffer()[i] != 0) {
                return false;
            }
        }
        return true;
    }

    EmulatedPc pc;
    Platform& screen = pc.platform();
};

class PaintedCell : public GraphicsTextTest, public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(PaintedCell, CoversItsWholeCellAndNothingElse) {
    const std::uint8_t character = GetParam();
    markAround(3, 5);
    screen.locate(3, 5);
    screen.print(std::string(1, static_cast<char>(character)));

    EXPECT_TRUE(cellShows(3, 5, character));
    // The frame round the cell: x 31 and 40, y 15 and 24.
    for (int i = -1; i <= 8; ++i) {
        EXPECT_EQ(pixel(31, 16 + i), MARKER);
        EXPECT_EQ(pixel(40, 16 + i), MARKER);
        EXPECT_EQ(pixel(32 + i, 15), MARKER);
        EXPECT_EQ(pixel(32 + i, 24), MARKER);
    }
    EXPECT_EQ(pc.cursorColumn(), 6);
}

// A letter, the full block, and bytes that are drawn although they are
// control codes elsewhere (NUL, backspace, escape, 3).
INSTANTIATE_TEST_SUITE_P(Characters, PaintedCell,
                         ::testing::Values(std::uint8_t{'A'}, std::uint8_t{0xDB}, std::uint8_t{0},
                                           std::uint8_t{8}, std::uint8_t{27}, std::uint8_t{3}));

TEST_F(GraphicsTextTest, CornerCellsMapToTheScreenCorners) {
    screen.locate(1, 1);
    screen.print("a");
    screen.locate(25, 40);
    screen.print("z");
    EXPECT_TRUE(cellShows(1, 1, 'a'));
    EXPECT_TRUE(cellShows(25, 40, 'z'));
}

TEST_F(GraphicsTextTest, LinesAreFortyColumnsWide) {
    screen.print(std::string(40, 'x'));
    EXPECT_EQ(pc.cursorRow(), 1);
    EXPECT_EQ(pc.cursorColumn(), 40);  // wrap pending
    screen.print("y");
    EXPECT_TRUE(cellShows(2, 1, 'y'));
    screen.locate(5, 100);
    EXPECT_EQ(pc.cursorColumn(), 40);
}

TEST_F(GraphicsTextTest, ScrollingMovesPixelRowsUpAndLeavesRow25) {
    screen.locate(25, 1);
    screen.print("Z");
    screen.setPixel(200, 199, MARKER);
    screen.locate(24, 3);
    screen.printLine("A");

    EXPECT_TRUE(cellShows(23, 3, 'A'));
    EXPECT_TRUE(cellShows(24, 3, ' '));
    EXPECT_TRUE(cellShows(25, 1, 'Z'));
    EXPECT_EQ(pixel(200, 199), MARKER);
    EXPECT_EQ(pc.cursorRow(), 24);
}

TEST_F(GraphicsTextTest, ClearScreenPaintsEverythingColourZero) {
    for (int y = 0; y < HEIGHT; y += 7) {
        screen.setPixel(y, y, MARKER);
    }
    screen.locate(25, 40);
    screen.print("z");
    screen.clearScreen();
    EXPECT_TRUE(screenIsBlank());
    EXPECT_EQ(pc.cursorRow(), 1);
    EXPECT_EQ(pc.cursorColumn(), 1);
}

TEST_F(GraphicsTextTest, TextRowIsEmptyInTheGraphicsMode) {
    screen.print("abc");
    EXPECT_EQ(pc.textRow(1), "");
}

// --- The status text: row 1, column 1, with a line end, every frame ----------------

struct StatusCase {
    const char* what;
    char key;  // the key read at the start-up prompt
    int cursorRow, cursorColumn;
    int beeps;
};

class StatusText : public GraphicsTextTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusText, ControlCharacterActsEveryFrameAndDrawsNothing) {
    const StatusCase& c = GetParam();
    for (int frame = 1; frame <= 20; ++frame) {
        screen.locate(1, 1);
        screen.printLine(std::string(1, c.key));
        EXPECT_EQ(pc.cursorRow(), c.cursorRow) << "frame " << frame;
        EXPECT_EQ(pc.cursorColumn(), c.cursorColumn) << "frame " << frame;
    }
    EXPECT_TRUE(screenIsBlank());
    EXPECT_EQ(pc.takeBeeps(), 20 * c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StatusText,
    ::testing::Values(StatusCase{"Enter leaves the cursor two rows down", '\r', 3, 1, 0},
                      StatusCase{"Ctrl J", '\n', 3, 1, 0}, StatusCase{"Tab", '\t', 2, 1, 0},
                      StatusCase{"Ctrl G", '\a', 2, 1, 1}, StatusCase{"Ctrl K", '\v', 2, 1, 0},
                      StatusCase{"Ctrl L", '\f', 2, 1, 0}),
    caseName<StatusCase>);

TEST_F(GraphicsTextTest, CtrlLAsStatusTextClearsTheScrollingAreaEachFrame) {
    screen.setPixel(100, 100, MARKER);  // a line of the picture
    screen.setPixel(100, 195, MARKER);  // in row 25
    screen.locate(1, 1);
    screen.printLine("\f");
    EXPECT_EQ(pixel(100, 100), 0);
    EXPECT_EQ(pixel(100, 195), MARKER);
}

TEST_F(GraphicsTextTest, RateFigureOverwritesItsTopLeftCells) {
    screen.locate(1, 1);
    screen.printLine("364.00  ");
    screen.locate(1, 1);
    screen.printLine("1.42  ");
    const std::string shown = "1.42    ";  // the old "00" blanked
    for (int column = 1; column <= 8; ++column) {
        EXPECT_TRUE(cellShows(1, column, static_cast<std::uint8_t>(shown[column - 1])))
            << "column " << column;
    }
    EXPECT_EQ(pc.cursorRow(), 2);
}

}  // namespace
}  // namespace orvanth
