// The one reader of whole numbers that options and key scripts use: digits
// only, within a range, and no overflow however long the text.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "text/WholeNumber.h"

namespace orvanth {
namespace {

struct NumberCase {
    std::string text;
    WholeNumberRange range;
    std::optional<int> value;
};

TEST(WholeNumber, DigitsAloneWithinTheRange) {
    constexpr WholeNumberRange SCALE{1, 16};
    constexpr WholeNumberRange FRAME{1, 2'000'000'000};
    constexpr WholeNumberRange WIDEST{0, INT_MAX};
    const NumberCase cases[] = {
        {"1", SCALE, 1},
        {"16", SCALE, 16},
        {"007", SCALE, 7},
        {"0000000000000000000000000000001", SCALE, 1},
        {"0", SCALE, std::nullopt},
        {"17", SCALE, std::nullopt},
        {"", SCALE, std::nullopt},
        {"+3", SCALE, std::nullopt},
        {"-1", SCALE, std::nullopt},
        {" 3", SCALE, std::nullopt},
        {"3 ", SCALE, std::nullopt},
        {"2.5", SCALE, std::nullopt},
        {"1e1", SCALE, std::nullopt},
        {"0x10", SCALE, std::nullopt},
        {"\xD9\xA3", SCALE, std::nullopt},  // ARABIC-INDIC DIGIT THREE
        // A top below 9: one digit can already be past it.
        {"4", {1, 4}, 4},
        {"5", {1, 4}, std::nullopt},
        {"0", {0, 9}, 0},
        {"9", {0, 9}, 9},
        // The top of the range and of int, and past them without overflow.
        {"2000000000", FRAME, 2'000'000'000},
        {"2000000001", FRAME, std::nullopt},
        {"2147483647", WIDEST, INT_MAX},
        {"2147483648", WIDEST, std::nullopt},
        {"21474836470", WIDEST, std::nullopt},
        {"99999999999999999999999999999999", WIDEST, std::nullopt},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(readWholeNumber(c.text, c.range), c.value)
            << '"' << c.text << "\" in " << c.range.least << ".." << c.range.most;
    }
}

TEST(WholeNumber, TheFormOfANumberInRangeOrNot) {
    EXPECT_TRUE(isDigits("0"));
    EXPECT_TRUE(isDigits("99999999999999999999"));
    EXPECT_FALSE(isDigits(""));
    EXPECT_FALSE(isDigits("-1"));
    EXPECT_FALSE(isDigits("12x"));
}

TEST(WholeNumber, OneWordingForEveryMistake) {
    EXPECT_EQ(wholeNumberMistake("--scale", "17", {1, 16}),
              "--scale needs a whole number from 1 to 16, not \"17\"");
    EXPECT_EQ(wholeNumberMistake("--frames", "99999999999999999999", {1, 2'000'000'000}),
              "--frames needs a whole number from 1 to 2000000000, not \"99999999999999999999\"");
    // The user's bytes are quoted, never sent to the terminal as they are.
    EXPECT_EQ(wholeNumberMistake("the frame", "\x1b]0;x\a", {1, 4}),
              "the frame needs a whole number from 1 to 4, not \"\\x1B]0;x\\x07\"");
}

}  // namespace
}  // namespace orvanth
