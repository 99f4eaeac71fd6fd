// The VGA display rules: text cells with their ninth column and blinking
// cursor, the graphics mode through the palette, and the 6-to-8-bit scale.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "pc/PcFonts.h"
#include "pc/ScreenRenderer.h"

namespace {

using orvanth::EmulatedPc;
using orvanth::PaletteEntry;
using orvanth::ScreenRenderer;
using orvanth::ScreenView;
using orvanth::TextCell;
using orvanth::VideoMode;
using orvanth::fonts::GLYPHS_8X16;

constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t BLUE = 0x0000AA;
constexpr std::uint32_t LIGHT_GREY = 0xAAAAAA;
constexpr std::uint32_t YELLOW = 0xFFFF55;
constexpr std::uint32_t WHITE = 0xFFFFFF;

// The start of display refresh k, in nanoseconds (k / 70.086 s, rounded up).
std::uint64_t refreshStart(std::uint64_t k) { return (k * 1'000'000'000'000ULL + 70085) / 70086; }

bool glyphBit(std::uint8_t character, int row, int x) {
    return ((GLYPHS_8X16[character][row] >> (7 - x)) & 1) != 0;
}

// A text screen, blank in light grey on black, with the cursor off-screen
// unless a test puts it somewhere.
class TextScreenTest : public testing::Test {
protected:
    std::array<TextCell, EmulatedPc::TEXT_COLUMNS * EmulatedPc::TEXT_ROWS> cells{};
    std::array<PaletteEntry, 256> palette{};
    ScreenRenderer renderer;
    int cursorRow = 0;
    int cursorColumn = 0;

    void put(int row, int column, std::uint8_t character, std::uint8_t attribute) {
        cells[(row - 1) * EmulatedPc::TEXT_COLUMNS + (column - 1)] = {character, attribute};
    }
    ScreenView view() const {
        return {VideoMode::Text80x25, nullptr, &palette, cells.data(), cursorRow, cursorColumn};
    }
    void render(std::uint64_t nanoseconds = 0) { renderer.render(view(), nanoseconds); }
    // Pixel (x, y) of the cell at row, column (1-based).
    std::uint32_t cellPixel(int row, int column, int x, int y) const {
        const int px = (column - 1) * ScreenRenderer::CELL_WIDTH + x;
        const int py = (row - 1) * ScreenRenderer::CELL_HEIGHT + y;
        return renderer.pixels()[py * ScreenRenderer::TEXT_WIDTH + px];
    }
};

TEST_F(TextScreenTest, DrawsGlyphsInTheAttributeColours) {
    put(1, 1, 'A', 0x07);
    put(25, 80, 'A', 0x1E);  // yellow on blue, in the last cell
    render();
    ASSERT_EQ(renderer.size(), (ScreenRenderer::Size{720, 400}));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(cellPixel(1, 1, x, y), glyphBit('A', y, x) ? LIGHT_GREY : BLACK);
            EXPECT_EQ(cellPixel(25, 80, x, y), glyphBit('A', y, x) ? YELLOW : BLUE);
        }
    }
}

// The ninth column repeats the eighth for the line-drawing characters C0..DF
// and is background for all others, even those whose eighth column is set.
TEST_F(TextScreenTest, NinthColumnRepeatsTheEighthOnlyForLineDrawing) {
    struct Case {
        std::uint8_t character;
        bool extends;
    };
    constexpr Case CASES[] = {
        {0xB2, false},  // dark shade, just below the range
        {0xC0, true},   // first of the range
        {0xC4, true},   // horizontal line
        {0xCD, true},   // double horizontal line
        {0xDB, true},   // full block
        {0xDF, true},   // upper half block, last of the range
        {0xEC, false},  // infinity, above the range
        {0x5F, false},  // underscore
    };
    for (const Case& c : CASES) {
        put(3, 10, c.character, 0x1E);
        render();
        bool eighthSet = false;
        for (int y = 0; y < 16; ++y) {
            eighthSet = eighthSet || glyphBit(c.character, y, 7);
            const bool lit = c.extends && glyphBit(c.character, y, 7);
            EXPECT_EQ(cellPixel(3, 10, 8, y), lit ? YELLOW : BLUE)
                << "character " << std::hex << int{c.character} << " row " << std::dec << y;
        }
        EXPECT_TRUE(eighthSet) << "the glyph must reach its eighth column for this case to tell";
    }
}

// The underline cursor takes rows 14 and 15 of its cell in the cell's
// foreground colour, shown for 16 refreshes and hidden for the next 16.
TEST_F(TextScreenTest, CursorBlinksEverySixteenRefreshes) {
    put(5, 7, ' ', 0x0F);
    cursorRow = 5;
    cursorColumn = 7;
    struct Case {
        std::uint64_t nanoseconds;
        bool shown;
    };
    const Case CASES[] = {
        {0, true},
        {refreshStart(16) - 1, true},
        {refreshStart(16), false},
        {refreshStart(32) - 1, false},
        {refreshStart(32), true},
        {refreshStart(48), false},
        {refreshStart(70086ULL * 3600), true},  // an hour in, refresh 252309600
    };
    for (const Case& c : CASES) {
        render(c.nanoseconds);
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(cellPixel(5, 7, x, 13), BLACK);
            EXPECT_EQ(cellPixel(5, 7, x, 14), c.shown ? WHITE : BLACK) << c.nanoseconds;
            EXPECT_EQ(cellPixel(5, 7, x, 15), c.shown ? WHITE : BLACK) << c.nanoseconds;
        }
        EXPECT_EQ(cellPixel(5, 8, 0, 15), BLACK);  // only its own cell
    }
}

// A host waiting at a text screen wakes at the cursor's next turn.
TEST(CursorBlink, NextTurnIsTheNextMultipleOfSixteenRefreshes) {
    EXPECT_EQ(ScreenRenderer::nextBlinkAfter(0), refreshStart(16));
    EXPECT_EQ(ScreenRenderer::nextBlinkAfter(refreshStart(16) - 1), refreshStart(16));
    EXPECT_EQ(ScreenRenderer::nextBlinkAfter(refreshStart(16)), refreshStart(32));
    EXPECT_EQ(ScreenRenderer::nextBlinkAfter(refreshStart(40)), refreshStart(48));
}

// Attribute bit 7 blinks the character at half the cursor's rate and leaves
// the background eight colours.
TEST_F(TextScreenTest, BlinkAttributeHidesTheCharacterEveryThirtyTwoRefreshes) {
    put(2, 2, 0xDB, 0xF9);  // blinking light blue on light grey
    render(0);
    EXPECT_EQ(cellPixel(2, 2, 0, 0), 0x5555FF);
    render(refreshStart(32));
    EXPECT_EQ(cellPixel(2, 2, 0, 0), LIGHT_GREY);
    render(refreshStart(64));
    EXPECT_EQ(cellPixel(2, 2, 0, 0), 0x5555FF);
}

TEST_F(TextScreenTest, RendersOnlyWhenThePictureChanges) {
    cursorRow = 1;
    cursorColumn = 1;
    EXPECT_TRUE(renderer.render(view(), 0));
    EXPECT_FALSE(renderer.render(view(), refreshStart(15)));  // same blink phase
    EXPECT_TRUE(renderer.render(view(), refreshStart(16)));   // the cursor goes off
    put(10, 10, 'x', 0x07);
    EXPECT_TRUE(renderer.render(view(), refreshStart(17)));
    cursorColumn = 2;  // moved while hidden: nothing to show yet
    EXPECT_FALSE(renderer.render(view(), refreshStart(18)));
    EXPECT_TRUE(renderer.render(view(), refreshStart(32)));  // shown, at its new place
    EXPECT_EQ(cellPixel(1, 2, 0, ScreenRenderer::CURSOR_FIRST_ROW), LIGHT_GREY);
    EXPECT_EQ(cellPixel(1, 1, 0, ScreenRenderer::CURSOR_FIRST_ROW), BLACK);
    EXPECT_FALSE(renderer.render(view(), refreshStart(33)));
}

TEST(PaletteScale, SixBitComponentsBecomeEightBitLevels) {
    struct Case {
        std::uint8_t sixBit;
        std::uint8_t eightBit;
    };
    constexpr Case CASES[] = {{0, 0},    {1, 4},    {15, 60},  {16, 65},  {21, 85},  {31, 125},
                              {32, 130}, {42, 170}, {47, 190}, {48, 195}, {62, 251}, {63, 255}};
    for (const Case& c : CASES) {
        EXPECT_EQ(ScreenRenderer::scaleComponent(c.sixBit), c.eightBit) << int{c.sixBit};
    }
}

class GraphicsScreenTest : public testing::Test {
protected:
    std::vector<std::uint8_t> framebuffer =
        std::vector<std::uint8_t>(ScreenRenderer::GRAPHICS_WIDTH * ScreenRenderer::GRAPHICS_HEIGHT);
    std::array<PaletteEntry, 256> palette{};
    ScreenRenderer renderer;

    ScreenView view() const {
        return {VideoMode::Graphics320x200, framebuffer.data(), &palette, nullptr, 1, 1};
    }
    std::uint32_t pixel(int x, int y) const {
        return renderer.pixels()[y * ScreenRenderer::GRAPHICS_WIDTH + x];
    }
};

TEST_F(GraphicsScreenTest, ShowsEachPixelThroughThePalette) {
    palette[1] = {63, 32, 1};
    palette[255] = {10, 20, 40};
    framebuffer[0] = 1;
    framebuffer[199 * 320 + 319] = 255;
    framebuffer[1 * 320 + 0] = 1;  // (0, 1): rows run across
    ASSERT_TRUE(renderer.render(view(), 0));
    ASSERT_EQ(renderer.size(), (ScreenRenderer::Size{320, 200}));
    EXPECT_EQ(pixel(0, 0), 0xFF8204u);
    EXPECT_EQ(pixel(1, 0), BLACK);
    EXPECT_EQ(pixel(0, 1), 0xFF8204u);
    EXPECT_EQ(pixel(319, 199), 0x2851A2u);
}

TEST_F(GraphicsScreenTest, RendersOnlyWhenPixelsOrPaletteChange) {
    EXPECT_TRUE(renderer.render(view(), 0));
    EXPECT_FALSE(renderer.render(view(), refreshStart(16)));  // no cursor in this mode
    framebuffer[12345] = 7;
    EXPECT_TRUE(renderer.render(view(), refreshStart(17)));
    EXPECT_FALSE(renderer.render(view(), refreshStart(18)));
    palette[7].green = 1;
    EXPECT_TRUE(renderer.render(view(), refreshStart(19)));
    EXPECT_EQ(pixel(12345 % 320, 12345 / 320), 0x000400u);
}

TEST(ScreenModes, SwitchingModeRendersTheNewSize) {
    ScreenRenderer renderer;
    std::array<TextCell, 2000> cells{};
    std::array<PaletteEntry, 256> palette{};
    std::vector<std::uint8_t> framebuffer(64000);
    const ScreenView text{VideoMode::Text80x25, framebuffer.data(), &palette, cells.data(), 1, 1};
    ScreenView graphics = text;
    graphics.mode = VideoMode::Graphics320x200;
    EXPECT_TRUE(renderer.render(text, 0));
    EXPECT_EQ(renderer.pixels().size(), 720u * 400u);
    EXPECT_TRUE(renderer.render(graphics, 0));
    EXPECT_EQ(renderer.pixels().size(), 320u * 200u);
    EXPECT_TRUE(renderer.render(text, 0));
    EXPECT_EQ(renderer.size(), (ScreenRenderer::Size{720, 400}));
}

}  // namespace
