// What the terminal says of itself: its cell size believed only within
// reason, and the picture's arithmetic in range for any terminal it allows.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "hosts/terminal/PictureLayout.h"
#include "hosts/terminal/TerminalGraphics.h"

namespace orvanth {
namespace {

struct CellAnswer {
    const char* name;
    std::string reply;
    int width;  // the cell size taken; 0: not believed
    int height;
};

class TerminalCellAnswer : public testing::TestWithParam<CellAnswer> {};

TEST_P(TerminalCellAnswer, IsTakenOnlyWithinReason) {
    TerminalAbilities abilities;
    noteTerminalAnswer(GetParam().reply, abilities);
    EXPECT_EQ(abilities.cellWidth, GetParam().width);
    EXPECT_EQ(abilities.cellHeight, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Answers, TerminalCellAnswer,
                         testing::Values(CellAnswer{"usual", "\x1b[6;16;8t", 8, 16},
                                         CellAnswer{"largest", "\x1b[6;512;512t", 512, 512},
                                         CellAnswer{"too_wide", "\x1b[6;16;513t", 0, 0},
                                         CellAnswer{"too_tall", "\x1b[6;100000;8t", 0, 0},
                                         CellAnswer{"past_32_bits", "\x1b[6;16;99999999999t", 0, 0},
                                         CellAnswer{"zero", "\x1b[6;0;8t", 0, 0}),
                         [](const testing::TestParamInfo<CellAnswer>& answer) {
                             return answer.param.name;
                         });

// The widest terminal of the largest cells it believes: every screen
// coordinate maps to a picture pixel and back without leaving int (the
// sanitizer build checks the arithmetic).
TEST(TerminalPictureLayout, KeepsItsArithmeticInRangeAtTheLargestTerminal) {
    const int most = std::numeric_limits<unsigned short>::max();
    const PictureLayout layout = PictureLayout::of(most, most, MAX_CELL_PIXELS, MAX_CELL_PIXELS);
    EXPECT_EQ(layout.pixelXOf(320), layout.pixelWidth);
    EXPECT_EQ(layout.pixelYOf(200), layout.pixelHeight);
    EXPECT_EQ(layout.sourceXOf(layout.pixelWidth - 1), 319);
    EXPECT_EQ(layout.sourceYOf(layout.pixelHeight - 1), 199);
}

}  // namespace
}  // namespace orvanth
