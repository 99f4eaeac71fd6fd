/*
 * Appends decimal numbers and cursor moves straight onto the output string.
 */
#include "hosts/terminal/PicturePainter.h"

#include <charconv>

namespace orvanth {

void appendNumber(std::string& out, int value) {
    // Eleven characters hold the longest 32-bit value, -2147483648, so the conversion has room.
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void appendMoveTo(std::string& out, int row, int column) {
    out += "\x1b[";
    appendNumber(out, row);
    out += ';';
    appendNumber(out, column);
    out += 'H';
}

}  // namespace orvanth
