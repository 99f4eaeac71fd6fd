#pragma once

#include <array>
#include <cstdint>

namespace orvanth {

// The block symbol that shows one cell of the picture best in two colours.
//
// A cell is seen as 2 x 6 samples, each a colour index of the palette, row by
// row. Two families of symbols cover it: the quadrants (2 x 2 regions of 3
// samples, with the half blocks, the full block and the blank among them),
// which every terminal font has, and the sextants (2 x 3 regions of 2
// samples), which draw a sloping line more finely. Both families hold every
// pattern of their regions, so for a pair of colours each region simply
// takes the nearer of the two; the symbol is the pattern of the pair and the
// family that differ least from the samples, the quadrants first where they
// are as good. A sample's difference is the squared distance of the 8-bit
// components, counted twice where it is shown darker than it is: the picture
// is thin lines on black, and a line must rather thicken than break. The colours are
// two of the samples' own, so a cell shows its colours exactly; the darker is
// always the background, so that the same samples always make the same cell.
class CellSymbol {
public:
    static constexpr int SAMPLE_COLUMNS = 2;
    static constexpr int SAMPLE_ROWS = 6;
    static constexpr int SAMPLES = SAMPLE_COLUMNS * SAMPLE_ROWS;
    using Samples = std::array<std::uint8_t, SAMPLES>;

    // A cell as chosen: a blank shows only its background, and its
    // foreground is then the same.
    struct Choice {
        char32_t symbol = U' ';
        std::uint8_t foreground = 0;
        std::uint8_t background = 0;
        friend bool operator==(const Choice&, const Choice&) = default;
    };

    // The choice for `samples`, the palette's colours given as 0x00RRGGBB.
    static Choice of(const Samples& samples, const std::array<std::uint32_t, 256>& colours);

    // The symbol of a pattern of quadrants (bit 0 the top left, 1 the top
    // right, 2 the bottom left, 3 the bottom right) or of sextants (bits 0
    // and 1 the top row, left and right, 2 and 3 the middle, 4 and 5 the
    // bottom).
    static char32_t quadrant(unsigned pattern);
    static char32_t sextant(unsigned pattern);
};

}  // namespace orvanth
