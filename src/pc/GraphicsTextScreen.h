#pragma once

#include <cstdint>

#include "pc/Framebuffer.h"
#include "pc/TextSurface.h"
#include "platform/Platform.h"

namespace orvanth {

// Text in the 320 x 200 graphics mode: 40 x 25 cells of 8 x 8 pixels painted
// into the framebuffer with the PC's 8 x 8 character set. Row r, column c
// covers x 8(c-1)..8c-1 and y 8(r-1)..8r-1. A character paints its whole
// cell: glyph pixels in colour 15, the rest in colour 0. There is no cursor
// to show, and nothing remembers which character a cell holds.
class GraphicsTextScreen final : public TextSurface {
public:
    static constexpr int CELL_SIZE = 8;
    static constexpr int COLUMNS = Platform::SCREEN_WIDTH / CELL_SIZE;  // 40
    static constexpr std::uint8_t GLYPH_COLOUR = 15;
    static constexpr std::uint8_t BACKGROUND_COLOUR = 0;

    explicit GraphicsTextScreen(Framebuffer& framebuffer) : framebuffer_(framebuffer) {}

    int columns() const override { return COLUMNS; }
    void putCharacter(int row, int column, std::uint8_t character) override;
    void clearRows(int first, int last) override;
    void scrollUp(int first, int last) override;

private:
    Framebuffer& framebuffer_;
};

}  // namespace orvanth
