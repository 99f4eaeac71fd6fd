#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pc/TextCell.h"
#include "pc/TextSurface.h"

namespace orvanth {

// The video memory of the 80 x 25 colour text mode (display page 0): one
// character and one attribute byte per cell. Everything is written in light
// grey on black, the only colour the program uses.
class TextModeScreen final : public TextSurface {
public:
    static constexpr int COLUMNS = 80;

    int columns() const override { return COLUMNS; }
    void putCharacter(int row, int column, std::uint8_t character) override;
    void clearRows(int first, int last) override;
    void scrollUp(int first, int last) override;

    const TextCell* cells() const { return cells_.data(); }
    const TextCell& cell(int row, int column) const { return cells_[index(row, column)]; }
    // The row's characters, trailing blanks removed.
    std::string rowText(int row) const;

private:
    static int index(int row, int column) { return (row - 1) * COLUMNS + (column - 1); }

    std::array<TextCell, COLUMNS * ROWS> cells_{};
};

}  // namespace orvanth
