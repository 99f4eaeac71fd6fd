#pragma once

#include <cstdint>

namespace orvanth {

// Where the text console puts its characters: the cells of the text mode, or
// the 8 x 8 cells painted into the graphics screen. Rows and columns are
// 1-based and always within the surface; the console checks them.
class TextSurface {
public:
    static constexpr int ROWS = 25;

    virtual int columns() const = 0;
    // Shows the character's glyph in the cell at (row, column).
    virtual void putCharacter(int row, int column, std::uint8_t character) = 0;
    // Blanks rows first..last.
    virtual void clearRows(int first, int last) = 0;
    // Moves rows first+1..last up by one row and blanks row last.
    virtual void scrollUp(int first, int last) = 0;

protected:
    ~TextSurface() = default;
};

}  // namespace orvanth
