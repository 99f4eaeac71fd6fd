// The symbol and the two colours chosen for one cell's 2 x 6 samples: the
// quadrants where they are exact, the sextants where they draw the shape
// better, the colours the samples' own, the darker one behind.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "hosts/terminal/CellSymbol.h"

namespace orvanth {
namespace {

// Palette indices of the fixtures: black, the brightest red, a dim red, a
// dark red, white.
constexpr std::uint8_t K = 0;
constexpr std::uint8_t R = 63;
constexpr std::uint8_t D = 20;
constexpr std::uint8_t F = 2;
constexpr std::uint8_t W = 100;

std::array<std::uint32_t, 256> fixturePalette() {
    std::array<std::uint32_t, 256> colours{};
    colours[R] = 0xFF0000;
    colours[D] = 0x500000;
    colours[F] = 0x080000;
    colours[W] = 0xFFFFFF;
    return colours;
}

// A cell's samples drawn as six rows of two letters.
CellSymbol::Samples cellOf(const char* rows) {
    CellSymbol::Samples samples{};
    const std::string text(rows);
    EXPECT_EQ(text.size(), static_cast<std::size_t>(CellSymbol::SAMPLES)) << text;
    for (std::size_t i = 0; i < samples.size() && i < text.size(); ++i) {
        switch (text[i]) {
            case 'R':
                samples[i] = R;
                break;
            case 'D':
                samples[i] = D;
                break;
            case 'F':
                samples[i] = F;
                break;
            case 'W':
                samples[i] = W;
                break;
            default:
                samples[i] = K;
        }
    }
    return samples;
}

TEST(CellSymbol, PicksTheSymbolAndColoursThatShowTheCell) {
    struct Case {
        const char* name;
        const char* cell;  // six rows of two samples
        char32_t symbol;
        std::uint8_t foreground;
        std::uint8_t background;
    };
    const Case cases[] = {
        {"black", "............", U' ', K, K},
        {"one colour is a blank of it", "RRRRRRRRRRRR", U' ', R, R},
        {"upper half", "RRRRRR......", U'\u2580', R, K},
        {"lower half", "......RRRRRR", U'\u2584', R, K},
        {"left half", "R.R.R.R.R.R.", U'\u258C', R, K},
        {"upper left quadrant", "R.R.R.......", U'\u2598', R, K},
        {"a diagonal of quadrants", "R.R.R..R.R.R", U'\u259A', R, K},
        {"black is behind where the red is most", "RRRRRRR.R.R.", U'\u259B', R, K},
        {"top third: a sextant", "RR..........", U'\U0001FB02', R, K},
        {"middle right: a sextant", ".....R.R....", U'\U0001FB07', R, K},
        {"bottom third", "........RRRR", U'\U0001FB2D', R, K},
        {"a sloping line", "R.R..R.R....", U'\U0001FB08', R, K},
        {"two reds: the dim one behind", "RRRRRRDDDDDD", U'\u2580', R, D},
        {"a faint third colour goes to the nearer", "RRRRRR.F....", U'\u2580', R, K},
        {"white on red", "WWWWWWRRRRRR", U'\u2580', W, R},
    };
    const auto colours = fixturePalette();
    for (const Case& c : cases) {
        const CellSymbol::Choice choice = CellSymbol::of(cellOf(c.cell), colours);
        EXPECT_EQ(static_cast<std::uint32_t>(choice.symbol), static_cast<std::uint32_t>(c.symbol))
            << c.name;
        EXPECT_EQ(choice.foreground, c.foreground) << c.name;
        EXPECT_EQ(choice.background, c.background) << c.name;
    }
}

// The same samples in another order of first appearance make the same cell:
// the colours' roles follow their brightness, not where they come first.
TEST(CellSymbol, TheDarkerColourIsBehindWhereverItComes) {
    const auto colours = fixturePalette();
    const CellSymbol::Choice top = CellSymbol::of(cellOf("......RRRRRR"), colours);
    const CellSymbol::Choice bottom = CellSymbol::of(cellOf("RRRRRR......"), colours);
    EXPECT_EQ(top.background, K);
    EXPECT_EQ(bottom.background, K);
    EXPECT_EQ(static_cast<std::uint32_t>(top.symbol), 0x2584u);
    EXPECT_EQ(static_cast<std::uint32_t>(bottom.symbol), 0x2580u);
}

TEST(CellSymbol, SextantsAreNumberedAsUnicodeHasThem) {
    struct Case {
        unsigned pattern;
        char32_t symbol;
    };
    const Case cases[] = {
        {0, U' '},           {1, U'\U0001FB00'},   // the first sextant
        {20, U'\U0001FB13'},                       // the last before the left half
        {21, U'\u258C'},                           // the left half, an older symbol
        {22, U'\U0001FB14'}, {41, U'\U0001FB27'},  // the last before the right half
        {42, U'\u2590'},                           // the right half
        {43, U'\U0001FB28'}, {62, U'\U0001FB3B'},  // the last sextant
        {63, U'\u2588'},                           // the full block
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(CellSymbol::sextant(c.pattern)),
                  static_cast<std::uint32_t>(c.symbol))
            << "pattern " << c.pattern;
    }
}

}  // namespace
}  // namespace orvanth
