#include "hosts/terminal/CellSymbol.h"

#include <algorithm>
#include <utility>

namespace orvanth {

namespace {

constexpr int QUADRANTS = 4;
constexpr int SEXTANTS = 6;
constexpr unsigned ALL_QUADRANTS = (1u << QUADRANTS) - 1;
constexpr unsigned ALL_SEXTANTS = (1u << SEXTANTS) - 1;

// The quadrant region (bit) and the sextant region of each sample.
constexpr int quadrantOf(int sample) {
    return sample / CellSymbol::SAMPLE_COLUMNS / 3 * 2 + sample % CellSymbol::SAMPLE_COLUMNS;
}
constexpr int sextantOf(int sample) {
    return sample / CellSymbol::SAMPLE_COLUMNS / 2 * 2 + sample % CellSymbol::SAMPLE_COLUMNS;
}

int distance(std::uint32_t a, std::uint32_t b) {
    const int red = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int green = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int blue = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return red * red + green * green + blue * blue;
}

int brightness(std::uint32_t colour) {
    return static_cast<int>(((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF));
}

// Showing a sample darker than it is counts this many times over: a thin
// line lights one sample of a region in two or three, and must stay lit
// rather than go black.
constexpr int DARKENING_WEIGHT = 2;

// What showing `sample` in `shown` costs.
int costOf(std::uint32_t sample, std::uint32_t shown) {
    const int cost = distance(sample, shown);
    return brightness(shown) < brightness(sample) ? cost * DARKENING_WEIGHT : cost;
}

// The lowest error found in one family, and the pair of colours it took.
struct Best {
    int error = -1;
    int first = 0;
    int second = 0;
    void offer(int candidate, int a, int b) {
        if (error < 0 || candidate < error) {
            error = candidate;
            first = a;
            second = b;
        }
    }
};

}  // namespace

char32_t CellSymbol::quadrant(unsigned pattern) {
    static constexpr char32_t SYMBOLS[16] = {
        U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
        U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588',
    };
    return SYMBOLS[pattern & ALL_QUADRANTS];
}

char32_t CellSymbol::sextant(unsigned pattern) {
    pattern &= ALL_SEXTANTS;
    // The sextants run from U+1FB00 in the order of their patterns, without
    // the four that are older symbols: the blank, the left and right halves,
    // the full block.
    constexpr unsigned LEFT_HALF = 0b010101;
    constexpr unsigned RIGHT_HALF = 0b101010;
    if (pattern == 0) {
        return U' ';
    }
    if (pattern == ALL_SEXTANTS) {
        return U'\u2588';
    }
    if (pattern == LEFT_HALF) {
        return U'\u258C';
    }
    if (pattern == RIGHT_HALF) {
        return U'\u2590';
    }
    const unsigned skipped = pattern > RIGHT_HALF ? 2 : pattern > LEFT_HALF ? 1 : 0;
    return static_cast<char32_t>(0x1FB00 + pattern - 1 - skipped);
}

CellSymbol::Choice CellSymbol::of(const Samples& samples,
                                  const std::array<std::uint32_t, 256>& colours) {
    // The distinct colours, in the order they first come.
    std::array<std::uint8_t, SAMPLES> distinct{};
    int count = 0;
    for (const std::uint8_t sample : samples) {
        int i = 0;
        while (i < count && distinct[static_cast<std::size_t>(i)] != sample) {
            ++i;
        }
        if (i == count) {
            distinct[static_cast<std::size_t>(count++)] = sample;
        }
    }
    if (count == 1) {
        return {U' ', distinct[0], distinct[0]};
    }
    // What each region costs in each colour.
    int quadrantCost[SAMPLES][QUADRANTS] = {};
    int sextantCost[SAMPLES][SEXTANTS] = {};
    for (int d = 0; d < count; ++d) {
        const std::uint32_t colour = colours[distinct[static_cast<std::size_t>(d)]];
        for (int s = 0; s < SAMPLES; ++s) {
            const int cost = costOf(colours[samples[static_cast<std::size_t>(s)]], colour);
            quadrantCost[d][quadrantOf(s)] += cost;
            sextantCost[d][sextantOf(s)] += cost;
        }
    }
    Best quadrants;
    Best sextants;
    for (int a = 0; a < count; ++a) {
        for (int b = a + 1; b < count; ++b) {
            int error = 0;
            for (int r = 0; r < QUADRANTS; ++r) {
                error += std::min(quadrantCost[a][r], quadrantCost[b][r]);
            }
            quadrants.offer(error, a, b);
            error = 0;
            for (int r = 0; r < SEXTANTS; ++r) {
                error += std::min(sextantCost[a][r], sextantCost[b][r]);
            }
            sextants.offer(error, a, b);
        }
    }
    const bool byQuadrants = quadrants.error <= sextants.error;
    const Best& best = byQuadrants ? quadrants : sextants;
    int back = best.first;
    int fore = best.second;
    const std::uint8_t backIndex = distinct[static_cast<std::size_t>(back)];
    const std::uint8_t foreIndex = distinct[static_cast<std::size_t>(fore)];
    const int backBrightness = brightness(colours[backIndex]);
    const int foreBrightness = brightness(colours[foreIndex]);
    if (foreBrightness < backBrightness ||
        (foreBrightness == backBrightness && foreIndex < backIndex)) {
        std::swap(back, fore);
    }
    const int regions = byQuadrants ? QUADRANTS : SEXTANTS;
    unsigned pattern = 0;
    for (int r = 0; r < regions; ++r) {
        const int foreCost = byQuadrants ? quadrantCost[fore][r] : sextantCost[fore][r];
        const int backCost = byQuadrants ? quadrantCost[back][r] : sextantCost[back][r];
        if (foreCost <= backCost) {  // a tie shows the brighter: the line stays
            pattern |= 1u << r;
        }
    }
    const std::uint8_t foreground = distinct[static_cast<std::size_t>(fore)];
    const std::uint8_t background = distinct[static_cast<std::size_t>(back)];
    if (pattern == 0) {
        return {U' ', background, background};
    }
    if (pattern == (byQuadrants ? ALL_QUADRANTS : ALL_SEXTANTS)) {
        return {U' ', foreground, foreground};
    }
    return {byQuadrants ? quadrant(pattern) : sextant(pattern), foreground, background};
}

}  // namespace orvanth
