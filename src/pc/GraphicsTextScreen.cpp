/*
 * Paints, blanks and scrolls text cells straight in the framebuffer, turning 1-based text rows
 * into pixel rows. Rows and columns are not checked here, so callers must keep them on the screen.
 */
#include "pc/GraphicsTextScreen.h"

#include <algorithm>

#include "pc/PcFonts.h"

namespace orvanth {

namespace {

constexpr int topPixelRow(int row) { return (row - 1) * GraphicsTextScreen::CELL_SIZE; }

}  // namespace

void GraphicsTextScreen::putCharacter(int row, int column, std::uint8_t character) {
    const std::uint8_t* glyph = fonts::GLYPHS_8X8[character];
    const int left = (column - 1) * CELL_SIZE;
    for (int line = 0; line < CELL_SIZE; ++line) {
        std::uint8_t* pixel = framebuffer_.row(topPixelRow(row) + line) + left;
        for (int bit = 0; bit < CELL_SIZE; ++bit) {
            const bool set = (glyph[line] & (0x80 >> bit)) != 0;
            pixel[bit] = set ? GLYPH_COLOUR : BACKGROUND_COLOUR;
        }
    }
}

void GraphicsTextScreen::clearRows(int first, int last) {
    std::fill(framebuffer_.row(topPixelRow(first)), framebuffer_.row(topPixelRow(last + 1)),
              BACKGROUND_COLOUR);
}

void GraphicsTextScreen::scrollUp(int first, int last) {
    // The destination begins before the source, so this overlapping forward copy is valid. For
    // rows 1 to 25, pixel rows 8..199 move to 0..191 and 192..199 are then blanked.
    std::copy(framebuffer_.row(topPixelRow(first + 1)), framebuffer_.row(topPixelRow(last + 1)),
              framebuffer_.row(topPixelRow(first)));
    clearRows(last, last);
}

}  // namespace orvanth
