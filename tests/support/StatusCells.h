#pragma once

#include <string_view>

namespace orvanth {

// How many cells of row 1, counted from column 1, printing `text` at row 1,
// column 1 of the graphics screen paints. A drawn byte paints its cell and a
// tab paints blanks up to the next stop; the other control characters paint
// nothing, and a line end, or a move down, leaves row 1 for good. Clearing the
// scrolling area paints every cell black, which is what an empty screen
// holds anyway, so it counts for nothing here.
int statusCellsPainted(std::string_view text);

}  // namespace orvanth
