#include "pc/TextConsole.h"

#include <algorithm>

namespace orvanth {

namespace {

// The control characters that act instead of being drawn.
constexpr std::uint8_t BELL = 7;
constexpr std::uint8_t TAB = 9;
constexpr std::uint8_t LINE_FEED = 10;
constexpr std::uint8_t HOME = 11;
constexpr std::uint8_t CLEAR_SCROLL_AREA = 12;
constexpr std::uint8_t CARRIAGE_RETURN = 13;
constexpr std::uint8_t CURSOR_RIGHT = 28;
constexpr std::uint8_t CURSOR_LEFT = 29;
constexpr std::uint8_t CURSOR_UP = 30;
constexpr std::uint8_t CURSOR_DOWN = 31;

}  // namespace

TextConsole::TextConsole(TextSurface& surface, Speaker& speaker)
    : surface_(&surface), speaker_(speaker) {}

void TextConsole::attach(TextSurface& surface) {
    surface_ = &surface;
    moveTo(1, 1);
}

void TextConsole::clearScreen() {
    surface_->clearRows(1, ROWS);
    moveTo(1, 1);
}

void TextConsole::print(std::string_view text) {
    // With a wrap pending the string starts on the next line anyway, as soon
    // as its first character is drawn; a line end at its start is that move.
    if (column_ != 1 && !wrapPending_ && text.size() > static_cast<std::size_t>(columnsLeft())) {
        newLine();
    }
    for (char byte : text) {
        put(static_cast<std::uint8_t>(byte));
    }
}

void TextConsole::printLine(std::string_view text) {
    print(text);
    newLine();
}

void TextConsole::locate(int row, int column) {
    moveTo(std::clamp(row, 1, ROWS), std::clamp(column, 1, surface_->columns()));
}

void TextConsole::put(std::uint8_t byte) {
    switch (byte) {
        case BELL:
            speaker_.beep();
            break;
        case TAB:
            tab();
            break;
        case LINE_FEED:
        case CARRIAGE_RETURN:
            newLine();
            break;
        case HOME:
            moveTo(1, 1);
            break;
        case CLEAR_SCROLL_AREA:
            surface_->clearRows(1, SCROLL_BOTTOM);
            moveTo(1, 1);
            break;
        case CURSOR_RIGHT:
            moveTo(row_, std::min(column_ + 1, surface_->columns()));
            break;
        case CURSOR_LEFT:
            // From a pending wrap the cursor is still shown in the last column.
            moveTo(row_, std::max(column_ - 1, 1));
            break;
        case CURSOR_UP:
            moveTo(std::max(row_ - 1, 1), column_);
            break;
        case CURSOR_DOWN:
            moveTo(std::min(row_ + 1, ROWS), column_);
            break;
        default:
            drawCharacter(byte);
            break;
    }
}

void TextConsole::drawCharacter(std::uint8_t character) {
    if (wrapPending_) {
        newLine();
    }
    surface_->putCharacter(row_, column_, character);
    if (column_ == surface_->columns()) {
        wrapPending_ = true;
    } else {
        ++column_;
    }
}

// Blanks up to the next tab stop (columns 1, 9, 17, ...), at least one. In the
// last column the one blank leaves a wrap pending, so the next stop is column
// 1 of the next line.
void TextConsole::tab() {
    do {
        drawCharacter(' ');
    } while (!wrapPending_ && (column_ - 1) % TAB_WIDTH != 0);
}

void TextConsole::newLine() {
    if (row_ >= SCROLL_BOTTOM) {
        surface_->scrollUp(1, SCROLL_BOTTOM);
        moveTo(SCROLL_BOTTOM, 1);
    } else {
        moveTo(row_ + 1, 1);
    }
}

void TextConsole::moveTo(int row, int column) {
    row_ = row;
    column_ = column;
    wrapPending_ = false;
}

int TextConsole::columnsLeft() const { return surface_->columns() - column_ + 1; }

}  // namespace orvanth
