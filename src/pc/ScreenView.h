#pragma once

#include <array>
#include <cstdint>

#include "pc/EmulatedPc.h"

namespace orvanth {

// What the display shows at one moment, as the PC holds it: the mode, the
// framebuffer and palette of the graphics mode, the cells and cursor of the
// text mode. Pointers into the PC; nothing is copied.
struct ScreenView {
    VideoMode mode = VideoMode::Text80x25;
    const std::uint8_t* framebuffer = nullptr;  // 320 x 200 palette indices
    const std::array<PaletteEntry, 256>* palette = nullptr;
    const TextCell* textCells = nullptr;  // 80 x 25 cells
    int cursorRow = 1;                    // 1-based
    int cursorColumn = 1;

    static ScreenView of(const EmulatedPc& pc);
};

}  // namespace orvanth
