// Sharp scaling on the processor: every PC pixel the same size in the
// window, with at most one blended pixel where two meet, at whole and
// fractional factors, shown on single lines and a one-pixel checkerboard,
// where nearest-pixel scaling makes rows of 3 and 4 at 3.6 x.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "picture/SharpScaler.h"

namespace {

using orvanth::PixelSize;
using orvanth::SharpScaler;

constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0x000000;

struct Factor {
    int source;
    int target;
};
// Whole, the graphics screen's rows in the first window (3.6), the text
// screen's columns in it (1.33), a half, and odd small sizes.
constexpr Factor FACTORS[] = {{320, 960}, {200, 720}, {720, 960}, {200, 500}, {7, 13}, {5, 5}};

// Scales a one-pixel-high (or wide) picture along one direction.
std::vector<std::uint32_t> scaleLine(const std::vector<std::uint32_t>& line, int target,
                                     bool across) {
    const int length = static_cast<int>(line.size());
    const PixelSize source = across ? PixelSize{length, 1} : PixelSize{1, length};
    const PixelSize size = across ? PixelSize{target, 1} : PixelSize{1, target};
    std::vector<std::uint32_t> out(static_cast<std::size_t>(target), 0xDEADBEEF);
    SharpScaler scaler;
    scaler.scale(line, source, out.data(), size, across ? target : 1);
    return out;
}

// A single white line at every position, across and down: each shows with
// the same brightness in all (its width exactly target / source pixels, up
// to the rounding of at most two blended edge pixels), in one unbroken band
// with at most one blended pixel at either edge.
TEST(SharpScaler, EverySingleLineShowsAtTheSameWidth) {
    for (const Factor& f : FACTORS) {
        for (const bool across : {true, false}) {
            for (int at = 0; at < f.source; ++at) {
                std::vector<std::uint32_t> line(static_cast<std::size_t>(f.source), BLACK);
                line[static_cast<std::size_t>(at)] = WHITE;
                const std::vector<std::uint32_t> out = scaleLine(line, f.target, across);
                long brightness = 0;
                int blended = 0;
                int firstLit = -1;
                int lastLit = -1;
                for (int t = 0; t < f.target; ++t) {
                    const std::uint32_t pixel = out[static_cast<std::size_t>(t)];
                    const int level = static_cast<int>(pixel & 0xFF);
                    ASSERT_EQ(pixel, level * 0x010101u) << "not grey at " << t;
                    brightness += level;
                    blended += (level != 0 && level != 255) ? 1 : 0;
                    if (level != 0) {
                        firstLit = firstLit < 0 ? t : firstLit;
                        lastLit = t;
                    }
                }
                const std::string where =
                    std::to_string(f.source) + " -> " + std::to_string(f.target) +
                    (across ? " across" : " down") + ", line " + std::to_string(at);
                const double expected = 255.0 * f.target / f.source;
                EXPECT_LE(std::abs(static_cast<double>(brightness) - expected), 2.0) << where;
                EXPECT_LE(blended, 2) << where;
                for (int t = firstLit + 1; t < lastLit; ++t) {
                    ASSERT_EQ(out[static_cast<std::size_t>(t)], WHITE) << where << " at " << t;
                }
            }
        }
    }
}

// A one-pixel checkerboard: along every target row and column, runs of pure
// black and white alternate, from a factor of 2 up with at most one blended
// pixel between them; no run is longer than the factor (nearest pixels make
// some 4 long at 3.6 x); at whole factors nothing is blended at all.
TEST(SharpScaler, CheckerboardKeepsEvenSquares) {
    constexpr Factor SIZES[] = {{8, 24}, {8, 29}, {10, 36}, {9, 12}, {8, 20}};
    for (const Factor& f : SIZES) {
        const PixelSize source{f.source, f.source};
        std::vector<std::uint32_t> board(static_cast<std::size_t>(f.source * f.source));
        for (int y = 0; y < f.source; ++y) {
            for (int x = 0; x < f.source; ++x) {
                board[static_cast<std::size_t>(y * f.source + x)] = (x + y) % 2 ? WHITE : BLACK;
            }
        }
        std::vector<std::uint32_t> out(static_cast<std::size_t>(f.target * f.target));
        SharpScaler scaler;
        scaler.scale(board, source, out.data(), {f.target, f.target}, f.target);
        const bool whole = f.target % f.source == 0;
        const double factor = static_cast<double>(f.target) / f.source;
        for (int line = 0; line < f.target; ++line) {
            for (const bool across : {true, false}) {
                // Only lines that lie wholly inside one source row (column).
                if (SharpScaler::tapOf(line, f.target, f.source).nextWeight != 0) {
                    continue;
                }
                int run = 0;
                int blendedInARow = 0;
                std::uint32_t runColour = 0xDEADBEEF;
                for (int t = 0; t <= f.target; ++t) {
                    const std::uint32_t pixel =
                        t == f.target ? 0xDEADBEEF
                                      : out[static_cast<std::size_t>(across ? line * f.target + t
                                                                            : t * f.target + line)];
                    const bool pure = pixel == WHITE || pixel == BLACK;
                    const std::string where = std::to_string(f.source) + " -> " +
                                              std::to_string(f.target) + " line " +
                                              std::to_string(line) + " at " + std::to_string(t);
                    if (pure && pixel == runColour) {
                        ++run;
                        continue;
                    }
                    // A run ends. Inner runs (not cut by the picture's edge)
                    // are the factor less the two pixels it may share with
                    // its neighbours, never more than the factor.
                    if (run > 0 && t < f.target && t - run - blendedInARow > 0) {
                        EXPECT_GE(run, factor - 2.0) << where;
                        EXPECT_LE(run, factor) << where;
                    }
                    if (pure) {
                        if (factor >= 2.0) {
                            EXPECT_LE(blendedInARow, 1) << where;
                        }
                        runColour = pixel;
                        run = 1;
                        blendedInARow = 0;
                    } else if (t < f.target) {
                        EXPECT_FALSE(whole) << "blended at a whole factor, " << where;
                        ++blendedInARow;
                        run = 0;
                        runColour = 0xDEADBEEF;
                    }
                }
            }
        }
    }
}

TEST(SharpScaler, BlendsEachComponentAndRounds) {
    struct Case {
        std::uint32_t p;
        std::uint32_t q;
        int weight;
        std::uint32_t mixed;
    };
    constexpr Case CASES[] = {
        {0x000000, 0xFFFFFF, 0, 0x000000},   {0x000000, 0xFFFFFF, 128, 0x808080},
        {0xFF0000, 0x0000FF, 64, 0xBF0040},  {0x102030, 0x102030, 200, 0x102030},
        {0x00FF00, 0xFF00FF, 255, 0xFE01FE}, {0xFFFFFF, 0xFFFFFF, 255, 0xFFFFFF},
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(SharpScaler::blend(c.p, c.q, c.weight), c.mixed)
            << std::hex << c.p << " " << c.q << " " << std::dec << c.weight;
    }
}

// Every target pixel of a picture of random colours is its column's taps
// blended in each source row it meets, and those blended by its row's taps,
// as blend() works them: the row loops, taken many pixels at a time, give
// the same pixels as the one-pixel rule, up to the fourth byte, which a
// blend clears and a pure pixel keeps.
TEST(SharpScaler, EveryPixelIsItsTapsBlended) {
    constexpr Factor SIZES[][2] = {{{320, 960}, {200, 720}},
                                   {{320, 1000}, {200, 750}},
                                   {{720, 640}, {400, 480}},
                                   {{7, 13}, {5, 11}}};
    std::mt19937 random(23);
    for (const auto& size : SIZES) {
        const Factor across = size[0];
        const Factor down = size[1];
        std::vector<std::uint32_t> picture(static_cast<std::size_t>(across.source * down.source));
        for (std::uint32_t& pixel : picture) {
            pixel = static_cast<std::uint32_t>(random());
        }
        const int pitch = across.target + 3;
        std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch * down.target));
        SharpScaler scaler;
        scaler.scale(picture, {across.source, down.source}, out.data(),
                     {across.target, down.target}, pitch);
        const auto widened = [&](int row, int x) {
            const SharpScaler::Tap tap = SharpScaler::tapOf(x, across.target, across.source);
            const std::uint32_t* line =
                picture.data() + static_cast<std::ptrdiff_t>(row) * across.source;
            if (tap.nextWeight == 0) {
                return line[tap.first];
            }
            return SharpScaler::blend(
                line[tap.first], line[std::min(tap.first + 1, across.source - 1)], tap.nextWeight);
        };
        for (int y = 0; y < down.target; ++y) {
            const SharpScaler::Tap tap = SharpScaler::tapOf(y, down.target, down.source);
            const int next = std::min(tap.first + 1, down.source - 1);
            for (int x = 0; x < across.target; ++x) {
                const std::uint32_t expected =
                    tap.nextWeight == 0 || next == tap.first
                        ? widened(tap.first, x)
                        : SharpScaler::blend(widened(tap.first, x), widened(next, x),
                                             tap.nextWeight);
                ASSERT_EQ(out[static_cast<std::size_t>(y * pitch + x)], expected)
                    << across.source << "x" << down.source << " to " << across.target << "x"
                    << down.target << " at " << x << ", " << y;
            }
        }
    }
}

// Smaller than the source (720 text columns in a 640-wide window): the
// nearest pixel, nothing blended, every target pixel written.
TEST(SharpScaler, TakesTheNearestPixelWhereTheTargetIsSmaller) {
    std::vector<std::uint32_t> numbered(720);
    for (int i = 0; i < 720; ++i) {
        numbered[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i);
    }
    const std::vector<std::uint32_t> out = scaleLine(numbered, 640, true);
    for (int t = 0; t < 640; ++t) {
        EXPECT_EQ(out[static_cast<std::size_t>(t)],
                  static_cast<std::uint32_t>((2 * t + 1) * 720 / 1280));
    }
}

}  // namespace
