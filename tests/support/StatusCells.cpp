#include "support/StatusCells.h"

#include <algorithm>
#include <cstdint>

namespace orvanth {

namespace {

constexpr int ROW_CELLS = 40;
constexpr int TAB_WIDTH = 8;

}  // namespace

int statusCellsPainted(std::string_view text) {
    int column = 1;
    int painted = 0;
    for (char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        switch (byte) {
            case 7:   // beep
            case 30:  // up: row 1 is the top row already
                break;
            case 10:  // line feed
            case 13:  // carriage return
            case 31:  // down
                return painted;
            case 11:  // home
            case 12:  // clear the scrolling area
                column = 1;
                break;
            case 28:
                column = std::min(column + 1, ROW_CELLS);
                break;
            case 29:
                column = std::max(column - 1, 1);
                break;
            case 9:
                do {
                    painted = std::max(painted, column);
                    ++column;
                } while (column <= ROW_CELLS && (column - 1) % TAB_WIDTH != 0);
                break;
            default:
                painted = std::max(painted, column);
                ++column;
                break;
        }
        if (column > ROW_CELLS) {
            // The next drawn byte would wrap to row 2.
            return painted;
        }
    }
    return painted;
}

}  // namespace orvanth
