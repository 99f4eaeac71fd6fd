#pragma once

#include <cstdint>
#include <string_view>

#include "pc/Speaker.h"
#include "pc/TextSurface.h"

namespace orvanth {

// The text cursor and the print rules, the same in both screen modes: 25 rows
// of 80 (text mode) or 40 (graphics mode) columns, written through the
// current mode's surface. Rows 1..24 are the scrolling area; row 25 is only
// ever written by printing on it, never by scrolling.
//
// Choices where the PC leaves room:
// - Deferred wrap: a character drawn in the last column leaves the cursor
//   there with a wrap pending; the wrap happens when the next character is
//   drawn. A line end in that state is the wrap, so a string that ends
//   exactly at the last column followed by a line end gives one new line,
//   not two. For the same reason print does not move a string to the next
//   line while a wrap is pending. Every other cursor movement (locate, 11,
//   12, 28..31) drops a pending wrap.
// - A new line from row 24 or from row 25 scrolls rows 1..24 up one row and
//   puts the cursor in column 1 of row 24.
// - locate clamps the row to 1..25 and the column to the line width.
// - The cursor moves 28 (right), 29 (left), 30 (up) and 31 (down) stop at the
//   edges of the screen, row 25 included.
class TextConsole {
public:
    static constexpr int ROWS = TextSurface::ROWS;
    static constexpr int SCROLL_BOTTOM = 24;
    static constexpr int TAB_WIDTH = 8;

    TextConsole(TextSurface& surface, Speaker& speaker);

    // Switches to another mode's surface (already blank) and homes the cursor.
    void attach(TextSurface& surface);

    // Blanks the whole screen, row 25 included, and homes the cursor.
    void clearScreen();
    // Writes at the cursor and advances it. A string longer than what is left
    // of the line (counted in bytes, control characters included) first moves
    // to the next line, unless the cursor is in column 1.
    void print(std::string_view text);
    // print, then a line end.
    void printLine(std::string_view text);
    void locate(int row, int column);

    int row() const { return row_; }
    // With a wrap pending this is still the last column.
    int column() const { return column_; }

private:
    void put(std::uint8_t byte);
    void drawCharacter(std::uint8_t character);
    void tab();
    void newLine();
    void moveTo(int row, int column);
    int columnsLeft() const;

    TextSurface* surface_;
    Speaker& speaker_;
    int row_ = 1;
    int column_ = 1;
    bool wrapPending_ = false;
};

}  // namespace orvanth
