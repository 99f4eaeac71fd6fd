// The graphics screen as Unicode block symbols, read back by a model
// terminal: however large the terminal, the picture keeps to a bounded number
// of cells.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "PictureDecoder.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/terminal/SymbolPainter.h"
#include "hosts/terminal/TerminalScreen.h"
#include "pc/Framebuffer.h"
#include "pc/ScreenView.h"

namespace orvanth {
namespace {

using terminal_test::PictureDecoder;

// Whether a written cell shows its character's colour.
bool showsForeground(const PictureDecoder::Cell& cell) { return cell.character != U' '; }

bool isBlack(std::uint32_t colour) { return colour == 0; }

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

}  // namespace
}  // namespace orvanth
