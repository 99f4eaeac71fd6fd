/*
 * Keeps the screen as one row-major array, so clearing and scrolling are operations on ranges of
 * cells.
 */
#include "pc/TextModeScreen.h"

#include <algorithm>

namespace orvanth {

void TextModeScreen::putCharacter(int row, int column, std::uint8_t character) {
    cells_[index(row, column)] = {character, TextCell::LIGHT_GREY_ON_BLACK};
}

void TextModeScreen::clearRows(int first, int last) {
    std::fill(cells_.begin() + index(first, 1), cells_.begin() + index(last + 1, 1), TextCell{});
}

void TextModeScreen::scrollUp(int first, int last) {
    // The ranges overlap, but a forward copy works because the destination starts first.
    std::copy(cells_.begin() + index(first + 1, 1), cells_.begin() + index(last + 1, 1),
              cells_.begin() + index(first, 1));
    clearRows(last, last);
}

std::string TextModeScreen::rowText(int row) const {
    std::string text;
    text.reserve(COLUMNS);
    for (int column = 1; column <= COLUMNS; ++column) {
        text.push_back(static_cast<char>(cell(row, column).character));
    }
    // In a blank row npos + 1 wraps to 0, erasing everything.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace orvanth
