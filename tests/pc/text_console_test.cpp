// The print rules of the text screen, seen in the 80-column text mode: where
// a string lands, how the line wraps and scrolls, and what the control
// characters do.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "CaseName.h"
#include "pc/EmulatedPc.h"

namespace orvanth {
namespace {

// A string of distinct printable characters, so that a cell shows which
// character of it landed there.
std::string numbered(int length) {
    // The characters run from '0' to 'o' and start over after 64, so index 80 holds '@' again, as
    // index 16 does. None is a blank or a control character, so each one is drawn and takes one
    // column.
    std::string text;
    for (int i = 0; i < length; ++i) {
        text.push_back(static_cast<char>('0' + i % 64));
    }
    return text;
}

// Each test gets a new PC, blank and with the cursor home. Rows and columns are counted from 1
// here, as locate counts them.
class TextConsoleTest : public ::testing::Test {
protected:
    // The cells lie row after row from index 0: row 25, column 80 is 24 * 80 + 79 = 1999.
    std::uint8_t characterAt(int row, int column) const {
        return pc.textCells()[(row - 1) * EmulatedPc::TEXT_COLUMNS + (column - 1)].character;
    }
    void expectCursor(int row, int column) const {
        EXPECT_EQ(pc.cursorRow(), row);
        EXPECT_EQ(pc.cursorColumn(), column);
    }
    // textRow leaves out trailing blanks, so an empty string means that no character shows on the
    // row. Attributes are not looked at.
    void expectBlankScreen() const {
        for (int row = 1; row <= EmulatedPc::TEXT_ROWS; ++row) {
            EXPECT_EQ(pc.textRow(row), "") << "row " << row;
        }
    }

    // pc must be declared before screen: members are initialised in this order, and screen refers
    // to a part of pc.
    EmulatedPc pc;
    Platform& screen = pc.platform();
};

// --- Where a string lands ------------------------------------------------------

struct PlacementCase {
    const char* what;
    int column;  // where the cursor starts, on row 1
    int length;
    // The landing place tells whether the string moved as a whole; the cursor afterwards tells how
    // much of it ran on to a further line.
    int firstRow, firstColumn;  // where the string's first character lands
    int cursorRow, cursorColumn;
};

class StringPlacement : public TextConsoleTest,
                        public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(StringPlacement, MovesWholeToTheNextLineWhenItDoesNotFit) {
    const PlacementCase& c = GetParam();
    screen.locate(1, c.column);
    screen.print(numbered(c.length));
    EXPECT_EQ(characterAt(c.firstRow, c.firstColumn), '0');
    expectCursor(c.cursorRow, c.cursorColumn);
}

// From column 75 six columns are left: six characters fit and the cursor rests on column 80, while
// seven move to row 2 and end before column 8. From column 1 a move would gain nothing, so 85
// characters start there and 5 run over. From column 2, 90 characters move first, fill row 2 and
// put 10 on row 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringPlacement,
    ::testing::Values(PlacementCase{"fits exactly", 75, 6, 1, 75, 1, 80},
                      PlacementCase{"one too long", 75, 7, 2, 1, 2, 8},
                      PlacementCase{"whole line from column 1", 1, 80, 1, 1, 1, 80},
                      PlacementCase{"longer than a line from column 1 wraps", 1, 85, 1, 1, 2, 6},
                      PlacementCase{"whole line from column 2 moves", 2, 80, 2, 1, 2, 80},
                      PlacementCase{"longer than a line from column 2", 2, 90, 2, 1, 3, 11}),
    caseName<PlacementCase>);

TEST_F(TextConsoleTest, FitCheckCountsControlCharactersAsBytes) {
    screen.locate(1, 79);
    // The two letters alone would fit in columns 79 and 80. The bell draws nothing but counts in
    // the length, so the whole string moves down.
    screen.print("ab\a");  // three bytes, two columns left
    EXPECT_EQ(characterAt(2, 1), 'a');
    EXPECT_EQ(characterAt(2, 2), 'b');
    expectCursor(2, 3);
}

TEST_F(TextConsoleTest, StringsPrintedWithoutLineEndJoinOnOneLine) {
    // The first string takes 20 columns and leaves the cursor on column 21; the ten characters of
    // the second fit behind it, so nothing moves.
    screen.print("Toggles Auto Center,");
    screen.printLine(" the craft");
    EXPECT_EQ(pc.textRow(1), "Toggles Auto Center, the craft");
    expectCursor(2, 1);
}

// --- The deferred wrap at the right edge ------------------------------------------

struct AfterFullLineCase {
    const char* what;
    std::string_view text;  // printed after a full line of 80 characters
    int cursorRow, cursorColumn;
    // A blank here means that nothing was drawn at the start of row 2, whether or not the cursor
    // went there.
    std::uint8_t row2Column1;  // what the next line starts with
};

class AfterFullLine : public TextConsoleTest,
                      public ::testing::WithParamInterface<AfterFullLineCase> {};

// After 80 characters the cursor stays on column 80 with the wrap pending. Row 3 must stay empty,
// since the pending wrap and a line end together may start only one new line.
TEST_P(AfterFullLine, WrapsOnlyWhenTheNextCharacterIsDrawn) {
    const AfterFullLineCase& c = GetParam();
    screen.print(numbered(80));
    screen.print(c.text);
    expectCursor(c.cursorRow, c.cursorColumn);
    EXPECT_EQ(characterAt(2, 1), c.row2Column1);
    EXPECT_EQ(pc.textRow(3), "");
}

// An empty string and a bell leave the wrap pending. A carriage return or line feed uses it up and
// stops on row 2, not row 3. A tab wraps first and then goes from column 1 to the stop at column
// 9.
INSTANTIATE_TEST_SUITE_P(Cases, AfterFullLine,
                         ::testing::Values(AfterFullLineCase{"nothing", "", 1, 80, ' '},
                                           AfterFullLineCase{"a character", "x", 2, 2, 'x'},
                                           AfterFullLineCase{"a carriage return", "\r", 2, 1, ' '},
                                           AfterFullLineCase{"a line feed", "\n", 2, 1, ' '},
                                           AfterFullLineCase{"a tab", "\t", 2, 9, ' '},
                                           AfterFullLineCase{"a bell", "\a", 1, 80, ' '}),
                         caseName<AfterFullLineCase>);

TEST_F(TextConsoleTest, FullLineWithLineEndGivesOneNewLine) {
    // If the wrap came at once with the 80th character, the line end would add a second new line
    // and "next" would land on row 3.
    screen.printLine(numbered(80));
    screen.printLine("next");
    EXPECT_EQ(pc.textRow(1), numbered(80));
    EXPECT_EQ(pc.textRow(2), "next");
    expectCursor(3, 1);
}

TEST_F(TextConsoleTest, LocateDropsAPendingWrap) {
    screen.print(numbered(80));
    // The cursor is already shown at this place, yet the call matters: without it "x" would wrap
    // to row 2 instead of replacing the 80th character.
    screen.locate(1, 80);
    screen.print("x");
    EXPECT_EQ(characterAt(1, 80), 'x');
    EXPECT_EQ(pc.textRow(2), "");
}

// --- Scrolling ---------------------------------------------------------------------

TEST_F(TextConsoleTest, LineEndsScrollRowsOneTo24AndLeaveRow25Alone) {
    // Row 25 is filled first, so that a scroll which took it along would be seen.
    screen.locate(25, 1);
    screen.print("bottom row");
    screen.locate(1, 1);
    for (int line = 1; line <= 30; ++line) {
        screen.printLine("line " + std::to_string(line));
    }
    // Line 24 was printed on row 24; each of the seven line ends after it
    // scrolled the area by one row.
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(pc.textRow(row), "line " + std::to_string(row + 7)) << "row " << row;
    }
    EXPECT_EQ(pc.textRow(24), "");
    EXPECT_EQ(pc.textRow(25), "bottom row");
    expectCursor(24, 1);
}

TEST_F(TextConsoleTest, LineEndOnRow25ScrollsTheAreaAndReturnsToRow24) {
    screen.printLine("top");
    screen.locate(25, 1);
    // The text stays on row 25, but its line end scrolls rows 1 to 24 although the cursor is below
    // them, and the cursor goes back up to row 24.
    screen.printLine("status");
    EXPECT_EQ(pc.textRow(25), "status");
    EXPECT_EQ(pc.textRow(1), "");  // "top" scrolled out
    expectCursor(24, 1);
}

TEST_F(TextConsoleTest, WrapOnRow24ScrollsInsteadOfWritingRow25) {
    screen.locate(24, 1);
    // The string starts in column 1 and so wraps instead of moving. Its first 80 characters scroll
    // up to row 23, and the last five, '@' to 'D', go on row 24.
    screen.print(numbered(85));
    EXPECT_EQ(pc.textRow(23), numbered(80));
    EXPECT_EQ(pc.textRow(24), numbered(85).substr(80));
    EXPECT_EQ(pc.textRow(25), "");
}

// --- Control characters -----------------------------------------------------------

struct ControlCase {
    const char* what;
    int row, column;  // the cursor before
    std::string_view text;
    int cursorRow, cursorColumn;
};

class ControlCharacter : public TextConsoleTest,
                         public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlCharacter, MovesTheCursorAndDrawsNothing) {
    const ControlCase& c = GetParam();
    screen.locate(c.row, c.column);
    screen.print(c.text);
    expectCursor(c.cursorRow, c.cursorColumn);
    expectBlankScreen();
}

// Tab stops are columns 1, 9, 17 and so on up to 73. From 73 the next would be 81, so the cursor
// stops at 80. The four cursor movements stop at the screen's edges, and moving down may enter row
// 25, which a line end from row 24 does not do.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlCharacter,
    ::testing::Values(
        ControlCase{"bell", 3, 5, "\a", 3, 5}, ControlCase{"tab from a stop", 3, 1, "\t", 3, 9},
        ControlCase{"tab between stops", 3, 5, "\t", 3, 9},
        ControlCase{"tab just before a stop", 3, 8, "\t", 3, 9},
        ControlCase{"tab from the last stop", 3, 73, "\t", 3, 80},
        ControlCase{"two tabs", 3, 2, "\t\t", 3, 17}, ControlCase{"line feed", 3, 5, "\n", 4, 1},
        ControlCase{"carriage return", 3, 5, "\r", 4, 1}, ControlCase{"home", 3, 5, "\v", 1, 1},
        ControlCase{"clear", 3, 5, "\f", 1, 1}, ControlCase{"right", 3, 5, "\x1c", 3, 6},
        ControlCase{"right at the edge", 3, 80, "\x1c", 3, 80},
        ControlCase{"left", 3, 5, "\x1d", 3, 4},
        ControlCase{"left at the edge", 3, 1, "\x1d", 3, 1}, ControlCase{"up", 3, 5, "\x1e", 2, 5},
        ControlCase{"up at the edge", 1, 5, "\x1e", 1, 5}, ControlCase{"down", 3, 5, "\x1f", 4, 5},
        ControlCase{"down onto row 25", 24, 5, "\x1f", 25, 5},
        ControlCase{"down at the edge", 25, 5, "\x1f", 25, 5}),
    caseName<ControlCase>);

TEST_F(TextConsoleTest, TabInTheLastColumnWritesOneBlankAndWrapsWithTheNextCharacter) {
    screen.locate(1, 80);
    // The blank fills column 80 and leaves a wrap pending, just as a drawn character would, so "x"
    // starts row 2.
    screen.print("\t");
    expectCursor(1, 80);
    screen.print("x");
    EXPECT_EQ(characterAt(2, 1), 'x');
    expectCursor(2, 2);
}

TEST_F(TextConsoleTest, TabOverwritesWithBlanks) {
    screen.print("abcdefghij");
    screen.locate(1, 3);
    // From column 3 the tab writes blanks up to column 8, over "c" to "h"; "i" and "j" in columns
    // 9 and 10 stay.
    screen.print("\t");
    EXPECT_EQ(pc.textRow(1), "ab      ij");
}

TEST_F(TextConsoleTest, BellBeepsOncePerCharacter) {
    screen.print("\a\a");
    EXPECT_EQ(pc.takeBeeps(), 2);
    EXPECT_EQ(pc.takeBeeps(), 0);
}

TEST_F(TextConsoleTest, HomeKeepsTheScreen) {
    screen.locate(5, 10);
    // The home character takes effect in the middle of the string: "abc" is drawn at column 10,
    // then "X" at row 1, column 1.
    screen.print("abc\vX");
    EXPECT_EQ(pc.textRow(1), "X");
    EXPECT_EQ(pc.textRow(5), "         abc");
}

TEST_F(TextConsoleTest, ClearEmptiesTheScrollingAreaButNotRow25) {
    for (int row = 1; row <= EmulatedPc::TEXT_ROWS; ++row) {
        screen.locate(row, 1);
        // print without a line end keeps the rows in place; a line end on row 24 or 25 would
        // scroll what was just written.
        screen.print("row " + std::to_string(row));
    }
    screen.locate(10, 10);
    screen.print("\fX");
    EXPECT_EQ(pc.textRow(1), "X");
    for (int row = 2; row <= 24; ++row) {
        EXPECT_EQ(pc.textRow(row), "") << "row " << row;
    }
    EXPECT_EQ(pc.textRow(25), "row 25");
}

TEST_F(TextConsoleTest, OtherControlBytesAreDrawnAsGlyphs) {
    constexpr char BYTES[] = {0, 8, 27, 1, 6, 14, 127, static_cast<char>(255)};
    // The length is given because the first byte is 0, which would end a plain C string at once.
    screen.print(std::string_view(BYTES, sizeof BYTES));
    for (int i = 0; i < static_cast<int>(sizeof BYTES); ++i) {
        // char may be signed, so the byte 255 has to be made unsigned before it is compared with
        // the cell.
        EXPECT_EQ(characterAt(1, 1 + i), static_cast<std::uint8_t>(BYTES[i])) << "byte " << i;
        EXPECT_EQ(pc.textCells()[i].attribute, TextCell::LIGHT_GREY_ON_BLACK);
    }
    expectCursor(1, 1 + static_cast<int>(sizeof BYTES));
}

// --- Clear and locate ------------------------------------------------------------

TEST_F(TextConsoleTest, ClearScreenBlanksEveryRowAndHomes) {
    screen.locate(25, 1);
    screen.print("bottom");
    screen.locate(12, 30);
    screen.print("middle");
    // Unlike the form feed, clearScreen empties row 25 too.
    screen.clearScreen();
    expectBlankScreen();
    expectCursor(1, 1);
    // The row check sees characters only; comparing whole cells also proves the attributes are
    // back to the default.
    for (int i = 0; i < EmulatedPc::TEXT_COLUMNS * EmulatedPc::TEXT_ROWS; ++i) {
        ASSERT_EQ(pc.textCells()[i], TextCell{}) << "cell " << i;
    }
}

struct LocateCase {
    int row, column;
    int cursorRow, cursorColumn;
};

class Locate : public TextConsoleTest, public ::testing::WithParamInterface<LocateCase> {};

TEST_P(Locate, ClampsToTheScreen) {
    screen.locate(GetParam().row, GetParam().column);
    expectCursor(GetParam().cursorRow, GetParam().cursorColumn);
}

// Row and column are clamped separately, to 1 to 25 and 1 to 80: (-5, 200) becomes (1, 80), with
// one value raised and the other lowered.
INSTANTIATE_TEST_SUITE_P(Cases, Locate,
                         ::testing::Values(LocateCase{12, 40, 12, 40}, LocateCase{25, 80, 25, 80},
                                           LocateCase{0, 0, 1, 1}, LocateCase{26, 81, 25, 80},
                                           LocateCase{-5, 200, 1, 80}));

}  // namespace
}  // namespace orvanth
