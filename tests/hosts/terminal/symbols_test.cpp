// The graphics screen as Unicode block symbols, read back by a model
// terminal: however large the terminal, the picture keeps to a bounded number
// of cells; the craft's depth-cued reds stay red, in 24-bit colour and in the
// 256 colours of a terminal that has no more; a picture the quadrants can
// draw comes back exactly; only the cells that changed are written, and the
// same picture always makes the same cells.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "PictureDecoder.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/terminal/CellSymbol.h"
#include "hosts/terminal/ColourCube.h"
#include "hosts/terminal/SymbolPainter.h"
#include "hosts/terminal/TerminalScreen.h"
#include "pc/Framebuffer.h"
#include "pc/ScreenRenderer.h"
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

// A picture of its own for the painter, on a layout of 160 x 50 cells of
// 2 x 4 PC pixels each, whose quadrants are 1 x 2 PC pixels.
struct PaintedFixture {
    std::array<std::uint8_t, Framebuffer::SIZE> pixels{};
    std::array<PaletteEntry, 256> palette{};
    PictureLayout layout = PictureLayout::of(160, 51, 5, 12);

    PaintedFixture() {
        for (int i = 0; i < 64; ++i) {
            palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), 0, 0};
        }
    }
    std::uint8_t& at(int x, int y) {
        return pixels[static_cast<std::size_t>(y * Framebuffer::WIDTH + x)];
    }
    std::string paint(SymbolPainter& painter, const ChangedRegions& changes) const {
        std::string out;
        painter.paint(pixels.data(), palette, layout, changes, out);
        return out;
    }
    std::string paintWhole(SymbolPainter& painter) const {
        ChangedRegions whole;
        whole.setWhole(Framebuffer::WIDTH, Framebuffer::HEIGHT);
        return paint(painter, whole);
    }
    // A colour index as the terminal shows it in `colours`.
    std::uint32_t shown(std::uint8_t index, SymbolPainter::Colours colours) const {
        const std::uint32_t rgb = ScreenRenderer::toXrgb(palette[index]) & 0xFFFFFF;
        return colours == SymbolPainter::Colours::TrueColour
                   ? rgb
                   : PictureDecoder::paletteColour(ColourCube::indexOf(rgb));
    }
};

// The quadrant pattern of a symbol, or -1 for none.
int quadrantPattern(char32_t symbol) {
    for (unsigned pattern = 0; pattern < 16; ++pattern) {
        if (CellSymbol::quadrant(pattern) == symbol) {
            return static_cast<int>(pattern);
        }
    }
    return -1;
}

class TerminalSymbolsPainted : public testing::TestWithParam<SymbolPainter::Colours> {};

// Every cell two colours of the palette in a pattern of quadrants: the
// terminal shows each PC pixel in its own colour (in 256 colours, the colour
// cube's for it).
TEST_P(TerminalSymbolsPainted, APictureOfQuadrantsComesBackExactly) {
    const SymbolPainter::Colours colours = GetParam();
    PaintedFixture fixture;
    ASSERT_EQ(fixture.layout.columns, 160);
    ASSERT_EQ(fixture.layout.rows, 50);
    std::mt19937 random(23);
    const std::uint8_t reds[] = {0, 5, 12, 20, 33, 48, 63};
    for (int row = 0; row < 50; ++row) {
        for (int column = 0; column < 160; ++column) {
            const std::uint8_t back = reds[random() % 7];
            const std::uint8_t fore = reds[random() % 7];
            const unsigned pattern = random() % 16;
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 2; ++x) {
                    const bool lit = ((pattern >> (y / 2 * 2 + x)) & 1) != 0;
                    fixture.at(column * 2 + x, row * 4 + y) = lit ? fore : back;
                }
            }
        }
    }
    SymbolPainter painter(colours);
    PictureDecoder decoder(1, 1, 1, 1);
    decoder.feed(fixture.paintWhole(painter));
    for (int y = 0; y < Framebuffer::HEIGHT; ++y) {
        for (int x = 0; x < Framebuffer::WIDTH; ++x) {
            const PictureDecoder::Cell cell =
                decoder.cellAt(fixture.layout.row + y / 4, fixture.layout.column + x / 2);
            const int pattern = quadrantPattern(cell.character);
            ASSERT_GE(pattern, 0) << "at " << x << ", " << y << ": U+" << std::hex
                                  << static_cast<std::uint32_t>(cell.character);
            const bool lit = ((pattern >> (y % 4 / 2 * 2 + x % 2)) & 1) != 0;
            ASSERT_EQ(hex(lit ? cell.foreground : cell.background),
                      hex(fixture.shown(fixture.at(x, y), colours)))
                << "at " << x << ", " << y;
        }
    }
}

// One pixel lit on black writes its one cell, and nothing more than the
// cell's place, its two colours and its symbol: a sextant at the height of
// the pixel in its cell, in the pixel's own colour.
TEST_P(TerminalSymbolsPainted, OneChangedPixelWritesOnlyItsCell) {
    const SymbolPainter::Colours colours = GetParam();
    PaintedFixture fixture;
    SymbolPainter painter(colours);
    fixture.paintWhole(painter);
    fixture.at(101, 57) = 20;  // cell 50 of row 14, its right column, its second row of four
    ChangedRegions changes;
    changes.add({101, 57, 1, 1});
    const std::string out = fixture.paint(painter, changes);
    const std::string expected = colours == SymbolPainter::Colours::TrueColour
                                     ? "\x1b[15;51H\x1b[38;2;81;0;0;48;2;0;0;0m\U0001FB07\x1b[0m"
                                     : "\x1b[15;51H\x1b[38;5;52;48;5;16m\U0001FB07\x1b[0m";
    EXPECT_EQ(out, expected);

    // Unchanged regions write nothing; a change the cell does not show
    // (the pixel put back and lit again between two pictures) neither.
    EXPECT_EQ(fixture.paint(painter, ChangedRegions{}), "");
    EXPECT_EQ(fixture.paint(painter, changes), "");
}

// Cells of one row that changed, with cells between them that did not: the
// cursor goes forward over the cells that stay, and a colour is set again
// only where it changes.
TEST_P(TerminalSymbolsPainted, TheCursorSkipsTheCellsThatStay) {
    const SymbolPainter::Colours colours = GetParam();
    PaintedFixture fixture;
    SymbolPainter painter(colours);
    fixture.paintWhole(painter);
    ChangedRegions changes;
    for (const int x : {40, 42, 50}) {  // cells 20, 21 and 25 of row 0
        fixture.at(x, 0) = 63;
        fixture.at(x, 1) = 63;
    }
    changes.add({40, 0, 11, 2});
    const std::string out = fixture.paint(painter, changes);
    const std::string colour = colours == SymbolPainter::Colours::TrueColour
                                   ? "\x1b[38;2;255;0;0;48;2;0;0;0m"
                                   : "\x1b[38;5;196;48;5;16m";
    // The upper left quadrant: the pixel's two rows are the cell's upper half.
    EXPECT_EQ(out, "\x1b[1;21H" + colour + "\u2598\u2598\x1b[3C\u2598\x1b[0m");
}

INSTANTIATE_TEST_SUITE_P(Colours, TerminalSymbolsPainted,
                         testing::Values(SymbolPainter::Colours::TrueColour,
                                         SymbolPainter::Colours::Palette256),
                         [](const testing::TestParamInfo<SymbolPainter::Colours>& param) {
                             return param.param == SymbolPainter::Colours::TrueColour
                                        ? std::string("colours_24_bit")
                                        : std::string("colours_256");
                         });

// The cells of a flight's frames depend on the picture alone: a terminal
// that was sent every frame's changes shows, at the end, the same cells as
// one sent only the last picture whole; and two runs write the same bytes.
TEST(TerminalSymbols, TheSamePictureMakesTheSameCells) {
    constexpr int FRAMES = 60;
    constexpr int COLUMNS = 160;
    constexpr int ROWS = 50;
    for (const SymbolPainter::Colours colours :
         {SymbolPainter::Colours::TrueColour, SymbolPainter::Colours::Palette256}) {
        std::string runs[2];
        PictureDecoder followed(1, 1, 1, 1);
        std::string lastWhole;
        for (std::string& run : runs) {
            TerminalScreen screen(std::make_unique<SymbolPainter>(colours), true);
            screen.resize(COLUMNS, ROWS, 10, 20);
            HeadlessHost host;
            startFlight(host);
            host.pushExtended(SCAN_RIGHT);
            host.pushExtended(SCAN_UP);
            for (;;) {
                std::string out;
                screen.update(ScreenView::of(host.pc()), out);
                run += out;
                if (&run == &runs[0]) {
                    followed.feed(out);
                }
                if (host.frameNumber() >= FRAMES) {
                    break;
                }
                ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
            }
            TerminalScreen fresh(std::make_unique<SymbolPainter>(colours), true);
            fresh.resize(COLUMNS, ROWS, 10, 20);
            lastWhole.clear();
            fresh.update(ScreenView::of(host.pc()), lastWhole);
        }
        EXPECT_EQ(runs[0], runs[1]) << "two runs wrote different bytes";
        PictureDecoder whole(1, 1, 1, 1);
        whole.feed(lastWhole);
        for (const auto& [place, cell] : whole.writtenCells()) {
            const PictureDecoder::Cell seen = followed.cellAt(place.first, place.second);
            ASSERT_EQ(static_cast<std::uint32_t>(seen.character),
                      static_cast<std::uint32_t>(cell.character))
                << "row " << place.first << ", column " << place.second;
            ASSERT_EQ(hex(seen.background), hex(cell.background));
            if (cell.character != U' ') {
                ASSERT_EQ(hex(seen.foreground), hex(cell.foreground));
            }
        }
    }
}

}  // namespace
}  // namespace orvanth
