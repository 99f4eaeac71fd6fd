/*
 * Draws the PC's screen into one pixel buffer, redrawing only what changed. render() turns the
 * time into blink phases, has ScreenChanges compare the screen with the last one, and draws the
 * rectangles it gets back, through the palette or the font. That comparison also replaces the kept
 * screen, so its result has to be drawn in the same call. The static functions keep no state and
 * draw into the buffer they are given.
 */
#include "pc/ScreenRenderer.h"

#include <algorithm>
#include <cstring>

#include "pc/DefaultPalette.h"
#include "pc/DisplayClock.h"
#include "pc/PcFonts.h"
#include "pc/ScreenChanges.h"

namespace orvanth {

namespace {

// The line-drawing characters, whose ninth column repeats their eighth so
// that horizontal lines join from cell to cell.
constexpr bool isLineDrawing(std::uint8_t character) {
    return character >= 0xC0 && character <= 0xDF;
}

constexpr std::uint8_t ATTRIBUTE_BLINK = 0x80;

}  // namespace

ScreenRenderer::ScreenRenderer()
    : pixels_(std::make_unique<std::uint32_t[]>(MAX_PIXELS)),
      shown_(std::make_unique<ScreenChanges>()) {}

// Defined here, where ScreenChanges is a complete type; the header only declares it, and
// unique_ptr cannot delete it there.
ScreenRenderer::~ScreenRenderer() = default;

bool ScreenRenderer::render(const ScreenView& screen, std::uint64_t nanoseconds) {
    const bool graphics = screen.mode == VideoMode::Graphics320x200;
    const bool cursorShown = cursorShownAt(nanoseconds);
    const bool blinkingTextShown = blinkingTextShownAt(nanoseconds);
    // Goes into pending_ first, so that when nothing changed changes_ still describes the last
    // picture that did.
    shown_->take(screen, cursorShown, blinkingTextShown, pending_);
    if (pending_.empty()) {
        return false;
    }
    changes_ = pending_;
    const std::span<std::uint32_t> out(pixels_.get(), MAX_PIXELS);
    if (graphics) {
        // A partial change can use the colours_ already made, since take() reports a changed
        // palette as the whole screen.
        if (changes_.whole()) {  // a new palette, or a new mode
            for (int i = 0; i < 256; ++i) {
                colours_[static_cast<std::size_t>(i)] =
                    toXrgb((*screen.palette)[static_cast<std::size_t>(i)]);
            }
        }
        for (const PictureRect& area : changes_.rects()) {
            drawGraphicsArea(screen.framebuffer, colours_, area, out);
        }
    } else {
        for (const PictureRect& cellArea : changes_.rects()) {
            drawTextCells(screen.textCells, screen.cursorRow, screen.cursorColumn, cursorShown,
                          blinkingTextShown, cellArea, out);
        }
        // Scaled only after drawing: drawTextCells() takes cells, while changes() answers in
        // pixels.
        changes_.scale(CELL_WIDTH, CELL_HEIGHT);
    }
    size_ = sizeOf(screen.mode);
    return true;
}

std::span<const std::uint32_t> ScreenRenderer::pixels() const {
    // Before the first render() size_ is 0 x 0, so the span is empty.
    return {pixels_.get(), static_cast<std::size_t>(size_.width) * size_.height};
}

ScreenRenderer::Size ScreenRenderer::sizeOf(VideoMode mode) {
    return mode == VideoMode::Graphics320x200 ? Size{GRAPHICS_WIDTH, GRAPHICS_HEIGHT}
                                              : Size{TEXT_WIDTH, TEXT_HEIGHT};
}

std::uint8_t ScreenRenderer::scaleComponent(std::uint8_t sixBit) {
    const int v = sixBit & 0x3F;  // the DAC keeps six bits
    // v / 16 adds 0 to 3, which stretches the scale to the full 8 bits: 32 becomes 128 + 2 = 130.
    return static_cast<std::uint8_t>(4 * v + v / 16);
}

std::uint32_t ScreenRenderer::toXrgb(const PaletteEntry& entry) {
    return (std::uint32_t{scaleComponent(entry.red)} << 16) |
           (std::uint32_t{scaleComponent(entry.green)} << 8) | scaleComponent(entry.blue);
}

// The mask lets a caller pass a whole attribute byte and get its foreground: 0x1E gives colour 14.
std::uint32_t ScreenRenderer::textColour(int index) { return toXrgb(EGA_COLOURS[index & 0x0F]); }

bool ScreenRenderer::cursorShownAt(std::uint64_t nanoseconds) {
    // Shown in refreshes 0 to 15, hidden in 16 to 31, and so on.
    return (DisplayClock::refreshAt(nanoseconds) / CURSOR_BLINK_REFRESHES) % 2 == 0;
}

bool ScreenRenderer::blinkingTextShownAt(std::uint64_t nanoseconds) {
    return (DisplayClock::refreshAt(nanoseconds) / TEXT_BLINK_REFRESHES) % 2 == 0;
}

std::uint64_t ScreenRenderer::nextBlinkAfter(std::uint64_t nanoseconds) {
    // The cursor's turns are enough, since text blinks every 32 refreshes, on every second one of
    // them. From refresh 20 the phase is 1, so the answer is the start of refresh 32.
    const std::uint64_t phase = DisplayClock::refreshAt(nanoseconds) / CURSOR_BLINK_REFRESHES;
    return DisplayClock::refreshStart((phase + 1) * CURSOR_BLINK_REFRESHES);
}

void ScreenRenderer::drawText(const TextCell* cells, int cursorRow, int cursorColumn,
                              bool cursorShown, bool blinkingTextShown,
                              std::span<std::uint32_t> out) {
    drawTextCells(cells, cursorRow, cursorColumn, cursorShown, blinkingTextShown,
                  {0, 0, EmulatedPc::TEXT_COLUMNS, EmulatedPc::TEXT_ROWS}, out);
}

void ScreenRenderer::drawTextCells(const TextCell* cells, int cursorRow, int cursorColumn,
                                   bool cursorShown, bool blinkingTextShown,
                                   const PictureRect& cellArea, std::span<std::uint32_t> out) {
    for (int row = cellArea.y; row < cellArea.bottom(); ++row) {
        for (int column = cellArea.x; column < cellArea.right(); ++column) {
            const TextCell& cell = cells[row * EmulatedPc::TEXT_COLUMNS + column];
            // Bit 7 makes the character blink; the background has 8 colours.
            const std::uint32_t background = textColour((cell.attribute >> 4) & 0x07);
            const bool hidden = (cell.attribute & ATTRIBUTE_BLINK) != 0 && !blinkingTextShown;
            const std::uint32_t foreground = hidden ? background : textColour(cell.attribute);
            const std::uint8_t* glyph = fonts::GLYPHS_8X16[cell.character];
            const bool extendNinth = isLineDrawing(cell.character);
            const bool hasCursor =
                cursorShown && row + 1 == cursorRow && column + 1 == cursorColumn;

            for (int y = 0; y < CELL_HEIGHT; ++y) {
                // Cells are 0-based here: row 2, column 5 starts at pixel row 32, pixel column 45.
                std::uint32_t* line =
                    &out[(row * CELL_HEIGHT + y) * TEXT_WIDTH + column * CELL_WIDTH];
                // Uses the attribute's own colour, not `foreground`, so the cursor still shows on
                // a character that is blinked off.
                if (hasCursor && y >= CURSOR_FIRST_ROW && y <= CURSOR_LAST_ROW) {
                    std::fill(line, line + CELL_WIDTH, textColour(cell.attribute));
                    continue;
                }
                const std::uint8_t bits = glyph[y];
                for (int x = 0; x < 8; ++x) {
                    line[x] = ((bits >> (7 - x)) & 1) != 0 ? foreground : background;
                }
                // The glyph has only eight columns; the ninth is background, which keeps letters
                // apart, unless a line must run on into the next cell.
                line[8] = extendNinth ? line[7] : background;
            }
        }
    }
}

void ScreenRenderer::drawGraphics(const std::uint8_t* framebuffer,
                                  const std::array<PaletteEntry, 256>& palette,
                                  std::span<std::uint32_t> out) {
    // Makes its own colour table, so it depends on no earlier render().
    std::array<std::uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) {
        colours[static_cast<std::size_t>(i)] = toXrgb(palette[static_cast<std::size_t>(i)]);
    }
    drawGraphicsArea(framebuffer, colours, {0, 0, GRAPHICS_WIDTH, GRAPHICS_HEIGHT}, out);
}

void ScreenRenderer::drawGraphicsArea(const std::uint8_t* framebuffer,
                                      const std::array<std::uint32_t, 256>& colours,
                                      const PictureRect& area, std::span<std::uint32_t> out) {
    for (int y = area.y; y < area.bottom(); ++y) {
        // Both buffers are addressed as full 320-pixel rows, so `out` must be laid out as the
        // whole picture even for a small area.
        const std::uint8_t* from = framebuffer + y * GRAPHICS_WIDTH;
        std::uint32_t* to = out.data() + y * GRAPHICS_WIDTH;
        for (int x = area.x; x < area.right(); ++x) {
            to[x] = colours[from[x]];
        }
    }
}

}  // namespace orvanth
