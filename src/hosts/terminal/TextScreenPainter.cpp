/*
 * Writes the text screen as escape sequences and UTF-8, comparing each cell with the copy in last_
 * and skipping the equal ones. A cursor move goes out only where a run of written cells breaks,
 * and a colour sequence only where the attribute changes. Since last_ is updated as bytes are
 * appended, those bytes must all reach the terminal, or reset must come before the next paint.
 */
#include "hosts/terminal/TextScreenPainter.h"

#include "hosts/common/ScreenText.h"
#include "hosts/terminal/PicturePainter.h"
#include "pc/ScreenRenderer.h"
#include "text/Utf8.h"

namespace orvanth {

namespace {
// The terminal's eight colours in the PC's order (blue is 1 on the PC, 4 in
// the terminal; red the other way round).
constexpr int TERMINAL_COLOUR_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace

void TextScreenPainter::appendAttribute(std::string& out, std::uint8_t attribute) const {
    // The leading 0 drops the previous colours, so light grey on black needs nothing more.
    out += "\x1b[0";
    if (attribute != TextCell::LIGHT_GREY_ON_BLACK) {
        const int foreground = attribute & 0x0F;
        const int background = (attribute >> 4) & 0x07;  // the top bit blinks
        if (trueColour_) {
            for (const int index : {foreground, background}) {
                const std::uint32_t colour = ScreenRenderer::textColour(index);
                out += index == foreground ? ";38;2;" : ";48;2;";
                appendNumber(out, static_cast<int>((colour >> 16) & 0xFF));
                out += ';';
                appendNumber(out, static_cast<int>((colour >> 8) & 0xFF));
                out += ';';
                appendNumber(out, static_cast<int>(colour & 0xFF));
            }
        } else {
            out += ';';
            // Attribute 0x1E has foreground 14 and background 1: 90 + 3 and 40 + 4 give "0;93;44".
            appendNumber(out, (foreground >= 8 ? 90 : 30) + TERMINAL_COLOUR_OF_PC[foreground & 7]);
            out += ';';
            appendNumber(out, 40 + TERMINAL_COLOUR_OF_PC[background]);
        }
    }
    out += 'm';
}

void TextScreenPainter::paint(const TextCell* cells, int cursorRow, int cursorColumn,
                              std::string& out) {
    // No attribute equals -1, so the first cell written sets its colours.
    int pen = -1;
    for (int row = 0; row < ROWS; ++row) {
        int nextColumn = -1;
        for (int column = 0; column < COLUMNS; ++column) {
            const std::size_t at = static_cast<std::size_t>(row * COLUMNS + column);
            const TextCell& cell = cells[at];
            if (valid_ && cell == last_[at]) {
                continue;
            }
            last_[at] = cell;
            // With changes in columns 5, 6 and 9, only 5 and 9 need a move.
            if (nextColumn != column) {
                appendMoveTo(out, row + 1, column + 1);
            }
            if (cell.attribute != pen) {
                appendAttribute(out, cell.attribute);
                pen = cell.attribute;
            }
            Utf8::append(out, ScreenText::shown(cell.character));
            nextColumn = column + 1;
        }
    }
    valid_ = true;
    if (pen != -1) {
        out += "\x1b[0m";
    }
    appendMoveTo(out, cursorRow, cursorColumn);
    out += "\x1b[?25h";
}

}  // namespace orvanth
