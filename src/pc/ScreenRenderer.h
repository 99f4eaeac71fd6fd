#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "pc/ChangedRegions.h"
#include "pc/EmulatedPc.h"
#include "pc/ScreenView.h"

namespace orvanth {

class ScreenChanges;

// Turns the PC's screen into 32-bit XRGB pixels (0x00RRGGBB), as the VGA
// draws it: the text mode as 720 x 400 (80 x 25 cells of 9 x 16 pixels) with
// the blinking underline cursor, the graphics mode as 320 x 200 through the
// palette. Every VGA display rule lives here: the ninth pixel column, the
// blink rates, the 6-bit to 8-bit colour scale.
//
// A renderer keeps the picture it last made and what it was made from, so a
// host can present only when the picture changed, and only the part of it
// that changed. It allocates once, when it is made.
class ScreenRenderer {
public:
    static constexpr int CELL_WIDTH = 9;
    static constexpr int CELL_HEIGHT = 16;
    static constexpr int TEXT_WIDTH = EmulatedPc::TEXT_COLUMNS * CELL_WIDTH;  // 720
    static constexpr int TEXT_HEIGHT = EmulatedPc::TEXT_ROWS * CELL_HEIGHT;   // 400
    static constexpr int GRAPHICS_WIDTH = Platform::SCREEN_WIDTH;
    static constexpr int GRAPHICS_HEIGHT = Platform::SCREEN_HEIGHT;
    static constexpr int MAX_PIXELS = TEXT_WIDTH * TEXT_HEIGHT;
    // The underline cursor covers these pixel rows of its cell.
    static constexpr int CURSOR_FIRST_ROW = 14;
    static constexpr int CURSOR_LAST_ROW = 15;
    // The cursor is shown for this many refreshes, then hidden as long;
    // blinking characters take twice as long.
    static constexpr int CURSOR_BLINK_REFRESHES = 16;
    static constexpr int TEXT_BLINK_REFRESHES = 32;

    struct Size {
        int width = 0;
        int height = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };

    ScreenRenderer();
    ~ScreenRenderer();
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    // Renders the screen as it is `nanoseconds` after start (the time picks
    // the blink phases). Returns false, and leaves the picture alone, when it
    // would come out the same as the last one. Otherwise only the parts that
    // changed are drawn again, and changes() says where.
    bool render(const ScreenView& screen, std::uint64_t nanoseconds);
    // Where the last render() that returned true changed the picture, in its
    // pixels; the whole picture after a change of mode or palette, and the
    // first time.
    const ChangedRegions& changes() const { return changes_; }

    // The last picture, row by row, size().width pixels a row.
    std::span<const std::uint32_t> pixels() const;
    Size size() const { return size_; }

    // --- The display rules, one by one --------------------------------------
    static Size sizeOf(VideoMode mode);
    // A DAC component (6 bits) as an 8-bit level: 4 v + v / 16, so 63 is 255.
    static std::uint8_t scaleComponent(std::uint8_t sixBit);
    static std::uint32_t toXrgb(const PaletteEntry& entry);
    // The 16 colours of the text mode, attribute nibble to pixel.
    static std::uint32_t textColour(int index);
    // Blink phases follow the refreshes of the display clock.
    static bool cursorShownAt(std::uint64_t nanoseconds);
    static bool blinkingTextShownAt(std::uint64_t nanoseconds);
    // When the text screen next changes by itself: the cursor's next turn.
    static std::uint64_t nextBlinkAfter(std::uint64_t nanoseconds);

    // Draws into `out`, which holds at least sizeOf(mode) pixels.
    static void drawText(const TextCell* cells, int cursorRow, int cursorColumn, bool cursorShown,
                         bool blinkingTextShown, std::span<std::uint32_t> out);
    static void drawGraphics(const std::uint8_t* framebuffer,
                             const std::array<PaletteEntry, 256>& palette,
                             std::span<std::uint32_t> out);
    // The same for the cells of `cells` (a rectangle in cells) or the
    // pixels of `area` only; the rest of `out` is left alone.
    static void drawTextCells(const TextCell* cells, int cursorRow, int cursorColumn,
                              bool cursorShown, bool blinkingTextShown, const PictureRect& cellArea,
                              std::span<std::uint32_t> out);
    static void drawGraphicsArea(const std::uint8_t* framebuffer,
                                 const std::array<std::uint32_t, 256>& colours,
                                 const PictureRect& area, std::span<std::uint32_t> out);

private:
    std::unique_ptr<std::uint32_t[]> pixels_;
    std::unique_ptr<ScreenChanges> shown_;  // what the last picture was made from
    ChangedRegions changes_;
    ChangedRegions pending_;
    std::array<std::uint32_t, 256> colours_{};  // the palette as pixels
    Size size_;
};

}  // namespace orvanth
