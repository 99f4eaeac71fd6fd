#include "pc/DefaultPalette.h"

#include <cstdint>

namespace orvanth {

namespace {

constexpr int EGA_COUNT = static_cast<int>(EGA_COLOURS.size());
constexpr int GREY_COUNT = 16;
constexpr int HUES_PER_BLOCK = 24;
constexpr int HUE_BLOCKS = 9;
constexpr int FIRST_HUE_ENTRY = EGA_COUNT + GREY_COUNT;

constexpr std::uint8_t GREYS[GREY_COUNT] = {0,  5,  8,  11, 14, 17, 20, 24,
                                            28, 32, 36, 40, 45, 50, 56, 63};

// The five component levels of one block of hues, from the level of a
// component that is off to the level of one that is fully on. A block of
// lower saturation raises the "off" level; a block of lower brightness
// lowers all five. Blocks in palette order: bright, medium, dark; each at
// high, medium and low saturation.
constexpr std::uint8_t BLOCK_LEVELS[HUE_BLOCKS][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},  //
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},  //
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},  //
};

// One step round the colour wheel in a block: the level index (0..4) of red,
// green and blue for each of the 24 hues. Between two of the six corners
// (blue, magenta, red, yellow, green, cyan) one component rises or falls
// through the three middle levels while the others stay.
constexpr int HUE_WHEEL[HUES_PER_BLOCK][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4},  // blue to magenta
    {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},  // magenta to red
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},  // red to yellow
    {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},  // yellow to green
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3},  // green to cyan
    {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},  // cyan to blue
};

constexpr std::array<PaletteEntry, 256> buildDefaultPalette() {
    std::array<PaletteEntry, 256> palette{};
    for (int i = 0; i < EGA_COUNT; ++i) {
        palette[i] = EGA_COLOURS[i];
    }
    for (int i = 0; i < GREY_COUNT; ++i) {
        palette[EGA_COUNT + i] = {GREYS[i], GREYS[i], GREYS[i]};
    }
    for (int block = 0; block < HUE_BLOCKS; ++block) {
        const std::uint8_t* levels = BLOCK_LEVELS[block];
        for (int hue = 0; hue < HUES_PER_BLOCK; ++hue) {
            const int* wheel = HUE_WHEEL[hue];
            palette[FIRST_HUE_ENTRY + block * HUES_PER_BLOCK + hue] = {
                levels[wheel[0]], levels[wheel[1]], levels[wheel[2]]};
        }
    }
    // Entries 248..255 stay black.
    return palette;
}

constexpr std::array<PaletteEntry, 256> DEFAULT_PALETTE = buildDefaultPalette();

}  // namespace

const std::array<PaletteEntry, 256>& defaultVgaPalette() { return DEFAULT_PALETTE; }

}  // namespace orvanth
