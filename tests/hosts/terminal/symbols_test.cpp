// The graphics screen as Unicode block symbols, read back by a model
// terminal: however large the terminal, the picture keeps to a bounded number
// of cells; and the craft's depth-cued reds stay red, in 24-bit colour and in
// the 256 colours of a terminal that has no more.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "PictureDecoder.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/terminal/ColourCube.h"
#include "hosts/terminal/SymbolPainter.h"
#include "hosts/terminal/TerminalScreen.h"
#include "pc/Framebuffer.h"
#include "pc/ScreenView.h"
#include "platform/ScanCodes.h"

namespace orvanth {
namespace {

using terminal_test::PictureDecoder;

constexpr char32_t FULL_BLOCK = U'\u2588';

// Whether a written cell shows its character's colour, and its background's.
bool showsForeground(const PictureDecoder::Cell& cell) { return cell.character != U' '; }
bool showsBackground(const PictureDecoder::Cell& cell) { return cell.character != FULL_BLOCK; }

bool isBlack(std::uint32_t colour) { return colour == 0; }

// Red in hue: green and blue each less than an eighth of the red.
bool isRed(std::uint32_t colour) {
    const std::uint32_t red = (colour >> 16) & 0xFF;
    const std::uint32_t green = (colour >> 8) & 0xFF;
    const std::uint32_t blue = colour & 0xFF;
    return colour != PictureDecoder::DEFAULT_COLOUR && red > 0 && green * 8 < red && blue * 8 < red;
}

std::string hex(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFF);
    return text;
}

// The host at the first frame of the flight.
void startFlight(HeadlessHost& host) {
    ASSERT_EQ(host.next(), HeadlessHost::Event::StartPrompt);
    host.pushCharacter('\r');
    ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
}

struct HugeCase {
    const char* name;
    int columns;
    int rows;
    int cellWidth;  // 0: not told
    int cellHeight;
};

class TerminalSymbolsHuge : public testing::TestWithParam<HugeCase> {};

// The library keeps pixels for every cell of its canvas: the picture it is
// handed is bounded, whatever the terminal's size and the shape of its cells,
// and nothing is written outside it.
TEST_P(TerminalSymbolsHuge, ThePictureKeepsToBoundedCells) {
    const HugeCase& c = GetParam();
    TerminalScreen screen(std::make_unique<SymbolPainter>(SymbolPainter::Colours::TrueColour),
                          true);
    screen.resize(c.columns, c.rows, c.cellWidth, c.cellHeight);
    const PictureLayout& layout = screen.layout();
    ASSERT_GE(layout.columns, 1);
    ASSERT_GE(layout.rows, 1);
    ASSERT_LE(layout.columns, Framebuffer::WIDTH) << "one cell per PC pixel at most";
    ASSERT_LE(layout.rows, Framebuffer::HEIGHT);
    // Centred, clear of the last row.
    EXPECT_LE(std::abs(2 * (layout.column - 1) + layout.columns - c.columns), 2)
        << "column " << layout.column << ", " << layout.columns << " wide";
    EXPECT_LE(std::abs(2 * (layout.row - 1) + layout.rows - (c.rows - 1)), 2)
        << "row " << layout.row << ", " << layout.rows << " high";

    HeadlessHost host;
    startFlight(host);
    std::string out;
    screen.update(ScreenView::of(host.pc()), out);
    PictureDecoder decoder(1, 1, 1, 1);
    decoder.feed(out);
    const auto& cells = decoder.writtenCells();
    EXPECT_LE(cells.size(), static_cast<std::size_t>(layout.columns * layout.rows));
    int lit = 0;
    for (const auto& [place, cell] : cells) {
        const auto [row, column] = place;
        ASSERT_TRUE(row >= layout.row && row < layout.row + layout.rows &&
                    column >= layout.column && column < layout.column + layout.columns)
            << "written at row " << row << ", column " << column;
        lit += showsForeground(cell) && !isBlack(cell.foreground) ? 1 : 0;
    }
    EXPECT_GT(lit, 0) << "the craft is not drawn";
}

const HugeCase HUGE_CASES[] = {
    {"cells_4000_square", 4000, 4000, 10, 20},
    {"the_largest_terminal", 65535, 65535, 10, 20},  // the most a terminal can say
    {"cell_size_not_told", 65535, 65535, 0, 0},
    {"square_pixel_cells", 4000, 4000, 1, 1},
    {"flat_cells", 4000, 4000, 40, 1},  // 4:3 takes 30 rows for each column
    {"thin_cells", 4000, 4000, 1, 40},
    {"wide_and_low", 65535, 30, 10, 20},  // the rows decide the size
};

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalSymbolsHuge, testing::ValuesIn(HUGE_CASES),
                         [](const testing::TestParamInfo<HugeCase>& param) {
                             return std::string(param.param.name);
                         });

struct HueCase {
    const char* name;
    SymbolPainter::Colours colours;
    int columns;
    int rows;
};

class TerminalSymbolsHue : public testing::TestWithParam<HueCase> {};

// The flight's frames as the terminal shows them: every colour it shows is
// black or red, and the craft's lines stay lit (the cells they cross show
// red) in both colour modes.
TEST_P(TerminalSymbolsHue, TheCraftsLinesAreRed) {
    constexpr int CELL_WIDTH = 10;
    constexpr int CELL_HEIGHT = 20;
    constexpr int FRAMES = 40;
    constexpr int TURN_AT = 10;
    const HueCase& c = GetParam();
    TerminalScreen screen(std::make_unique<SymbolPainter>(c.colours),
                          c.colours == SymbolPainter::Colours::TrueColour);
    screen.resize(c.columns, c.rows, CELL_WIDTH, CELL_HEIGHT);
    const PictureLayout& layout = screen.layout();
    PictureDecoder decoder(1, 1, CELL_WIDTH, CELL_HEIGHT);
    HeadlessHost host;
    startFlight(host);
    long crossed = 0;  // cells the craft's lines cross, over all frames
    long lit = 0;      // those of them that show some red
    do {
        std::string out;
        screen.update(ScreenView::of(host.pc()), out);
        decoder.feed(out);
        for (const auto& [place, cell] : decoder.writtenCells()) {
            for (const bool foreground : {true, false}) {
                if (!(foreground ? showsForeground(cell) : showsBackground(cell))) {
                    continue;
                }
                const std::uint32_t colour = foreground ? cell.foreground : cell.background;
                ASSERT_TRUE(isBlack(colour) || isRed(colour))
                    << "frame " << host.frameNumber() << ", row " << place.first << ", column "
                    << place.second << ": " << hex(colour);
            }
        }
        std::set<PictureDecoder::CellPlace> lineCells;
        const std::uint8_t* pixels = host.pc().framebuffer();
        for (int y = 0; y < Framebuffer::HEIGHT; ++y) {
            for (int x = 0; x < Framebuffer::WIDTH; ++x) {
                if (pixels[y * Framebuffer::WIDTH + x] != 0) {
                    lineCells.insert({layout.row + layout.pixelYOf(y) / CELL_HEIGHT,
                                      layout.column + layout.pixelXOf(x) / CELL_WIDTH});
                }
            }
        }
        for (const PictureDecoder::CellPlace& place : lineCells) {
            const PictureDecoder::Cell cell = decoder.cellAt(place.first, place.second);
            ++crossed;
            lit += (showsForeground(cell) && !isBlack(cell.foreground)) ||
                           (showsBackground(cell) && !isBlack(cell.background))
                       ? 1
                       : 0;
        }
        if (host.frameNumber() == TURN_AT) {
            host.pushExtended(SCAN_RIGHT);
        }
    } while (host.next() == HeadlessHost::Event::FrameDrawn && host.frameNumber() <= FRAMES);
    ASSERT_GT(crossed, 0);
    // A cell that a thin line only crosses is dim even in 24-bit colour; in
    // 256 colours the faintest go black, but the lines must still show.
    EXPECT_GE(lit * 3, crossed) << lit << " of " << crossed << " cells of the lines lit";
}

const HueCase HUE_CASES[] = {
    {"colours_24_bit_small", SymbolPainter::Colours::TrueColour, 80, 25},
    {"colours_24_bit_large", SymbolPainter::Colours::TrueColour, 200, 61},
    {"colours_256_small", SymbolPainter::Colours::Palette256, 80, 25},
    {"colours_256_large", SymbolPainter::Colours::Palette256, 200, 61},
};

INSTANTIATE_TEST_SUITE_P(Modes, TerminalSymbolsHue, testing::ValuesIn(HUE_CASES),
                         [](const testing::TestParamInfo<HueCase>& param) {
                             return std::string(param.param.name);
                         });

// The colour cube's choice for a colour, as a terminal shows it: the hue
// kept, dim colours lit, faint ones black.
TEST(TerminalSymbols, TheColourCubeKeepsTheHue) {
    struct Case {
        std::uint32_t colour;
        std::uint32_t shown;
    };
    const Case cases[] = {
        {0x000000, 0x000000}, {0x140000, 0x000000},  // faint: black
        {0x1E0000, 0x5F0000}, {0x5D0000, 0x5F0000},  // dim: the darkest red
        {0x730000, 0x870000}, {0xF70000, 0xFF0000},  // a tie goes up; the brightest
        {0x1E1E1E, 0x5F5F5F}, {0x808080, 0x878787}, {0xFFFFFF, 0xFFFFFF},
        {0xC81E00, 0xD70000}, {0x00FF80, 0x00FF87},  // mixed hues
    };
    for (const Case& c : cases) {
        const int index = ColourCube::indexOf(c.colour);
        EXPECT_TRUE(index >= 16 && index <= 231) << hex(c.colour) << ": " << index;
        EXPECT_EQ(hex(PictureDecoder::paletteColour(index)), hex(c.shown)) << hex(c.colour);
    }
}

}  // namespace
}  // namespace orvanth
