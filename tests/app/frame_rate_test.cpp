/*
 * Checks the frame-rate text and the timing of a block of frames by a tick counter. The table
 * feeds elapsed ticks straight to the formatter; the other tests run whole blocks through
 * startBlock, countFrame and endBlock, in that order, and then read statusText. They keep one
 * meter across blocks to show what carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/FrameRateMeter.h"

namespace orvanth {
namespace {

struct RateCase {
    int elapsed;
    const char* text;
};

class RateText : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateText, FormatsHundredthsWithTwoTrailingBlanks) {
    char out[16];
    const int length = FrameRateMeter::formatRate(GetParam().elapsed, out);
    EXPECT_EQ(std::string(out, length), GetParam().text);
}

// Each text is 364 divided by the ticks, cut to hundredths and not rounded: 364 / 6 = 60.666...
// gives 60.66.
INSTANTIATE_TEST_SUITE_P(Elapsed, RateText,
                         ::testing::Values(RateCase{7, "52.00  "}, RateCase{11, "33.09  "},
                                           RateCase{255, "1.42  "}, RateCase{1, "364.00  "},
                                           RateCase{5, "72.80  "}, RateCase{6, "60.66  "},
                                           RateCase{10, "36.40  "}));

// Runs one block of 20 frames from tick `from` to tick `to`.
std::string blockText(FrameRateMeter& meter, int from, int to) {
    meter.startBlock(static_cast<std::uint8_t>(from));
    for (int frame = 1; frame < FrameRateMeter::BLOCK_FRAMES; ++frame) {
        EXPECT_FALSE(meter.countFrame());
    }
    EXPECT_TRUE(meter.countFrame());
    meter.endBlock(static_cast<std::uint8_t>(to));
    return std::string(meter.statusText());
}

TEST(FrameRateMeter, FirstTextIsThePromptKeyUntilTheFirstBlockEnds) {
    FrameRateMeter meter;
    meter.setFirstText('x');
    EXPECT_EQ(meter.statusText(), "x");
    EXPECT_EQ(blockText(meter, 0, 5), "72.80  ");
}

TEST(FrameRateMeter, ElapsedTicksWrapInTheLowByte) {
    FrameRateMeter meter;
    meter.setFirstText(' ');
    // From 250 to 4 the byte passes 255: (4 - 250) mod 256 is 10 ticks, and 364 / 10 is 36.40.
    EXPECT_EQ(blockText(meter, 250, 4), "36.40  ");
    // A block of 300 ticks is measured as 44.
    EXPECT_EQ(blockText(meter, 10, (10 + 300) % 256), "8.27  ");
}

TEST(FrameRateMeter, BlockWithinOneTickKeepsThePreviousText) {
    FrameRateMeter meter;
    meter.setFirstText(' ');
    EXPECT_EQ(blockText(meter, 0, 7), "52.00  ");
    // Starting and ending on tick 7 leaves 0 elapsed ticks to divide by, so the earlier 52.00
    // stands.
    EXPECT_EQ(blockText(meter, 7, 7), "52.00  ");
    EXPECT_EQ(blockText(meter, 7, 18), "33.09  ");
}

}  // namespace
}  // namespace orvanth
