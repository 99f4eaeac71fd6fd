#pragma once

#include <array>
#include <string>

#include "pc/EmulatedPc.h"
#include "pc/TextCell.h"

namespace orvanth {

// The 80 x 25 text screen as characters at their places from the terminal's
// top-left corner, the PC's characters shown as the screen text of every
// host shows them, light grey on black in the terminal's own colours and every
// other attribute in the PC's colours. Only cells that changed are written;
// the terminal's cursor stands where the PC's does.
class TextScreenPainter {
public:
    static constexpr int COLUMNS = EmulatedPc::TEXT_COLUMNS;
    static constexpr int ROWS = EmulatedPc::TEXT_ROWS;

    explicit TextScreenPainter(bool trueColour) : trueColour_(trueColour) {}

    void paint(const TextCell* cells, int cursorRow, int cursorColumn, std::string& out);

    // The next paint writes every cell (the screen was cleared).
    void reset() { valid_ = false; }

private:
    void appendAttribute(std::string& out, std::uint8_t attribute) const;

    bool trueColour_;
    bool valid_ = false;
    std::array<TextCell, COLUMNS * ROWS> last_{};
};

}  // namespace orvanth
