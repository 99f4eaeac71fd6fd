// The palette as the program writes it through the DAC ports 0x3C8 and 0x3C9,
// and the default palette the graphics mode starts with.

#include <gtest/gtest.h>

#include <cstdint>

#include "pc/EmulatedPc.h"

namespace orvanth {
namespace {

// Writes go in through the platform, as raw port bytes or by writePaletteEntry, and are read back
// from the emulated machine's own palette. Each test gets a fresh machine already in graphics
// mode, so entries it leaves alone still hold their defaults and reveal a stray write. The
// parameterised suite at the end writes nothing and compares chosen defaults.
constexpr std::uint16_t INDEX_PORT = Platform::PALETTE_WRITE_INDEX_PORT;
constexpr std::uint16_t DATA_PORT = Platform::PALETTE_DATA_PORT;

class VgaDacTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no palette is judged without
    // its mode.
    void SetUp() override { ASSERT_TRUE(screen.enterGraphicsMode()); }

    // Sends the bytes on from wherever the index stands, so the caller sets INDEX_PORT first; a
    // list may end in mid-entry.
    void writeData(std::initializer_list<std::uint8_t> values) {
        for (std::uint8_t value : values) {
            screen.writePort(DATA_PORT, value);
        }
    }
    PaletteEntry entry(int index) const { return pc.palette()[index]; }

    EmulatedPc pc;
    // Bound to pc, so it must stay declared after it: members are initialised in declaration
    // order.
    Platform& screen = pc.platform();
};

TEST_F(VgaDacTest, WritePaletteEntrySetsOneEntry) {
    screen.writePaletteEntry(5, 10, 20, 30);
    EXPECT_EQ(entry(5), (PaletteEntry{10, 20, 30}));
    EXPECT_EQ(entry(4), (PaletteEntry{42, 0, 0}));
    EXPECT_EQ(entry(6), (PaletteEntry{42, 21, 0}));
}

TEST_F(VgaDacTest, IndexMovesOnAfterEveryThirdByte) {
    screen.writePort(INDEX_PORT, 1);
    // Seven bytes fill entries 1 and 2 and only the red of entry 3, which shows that a component
    // takes effect without waiting for its triple.
    writeData({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(entry(1), (PaletteEntry{1, 2, 3}));
    EXPECT_EQ(entry(2), (PaletteEntry{4, 5, 6}));
    EXPECT_EQ(entry(3).red, 7);
    EXPECT_EQ(entry(3).green, 42);  // not yet written
}

TEST_F(VgaDacTest, IndexWrapsFrom255To0) {
    screen.writePort(INDEX_PORT, 255);
    writeData({11, 12, 13, 21, 22, 23});
    EXPECT_EQ(entry(255), (PaletteEntry{11, 12, 13}));
    EXPECT_EQ(entry(0), (PaletteEntry{21, 22, 23}));
}

TEST_F(VgaDacTest, ComponentsKeepTheirLowSixBits) {
    // Only value & 63 survives: 0xFF gives 63, 0x40 gives 0 and 0x7F gives 63.
    screen.writePaletteEntry(9, 0xFF, 0x40, 0x7F);
    EXPECT_EQ(entry(9), (PaletteEntry{63, 0, 63}));
}

TEST_F(VgaDacTest, NewIndexStartsAgainAtRed) {
    screen.writePort(INDEX_PORT, 20);
    writeData({1, 2});  // red and green only
    // Setting the index drops the unfinished triple; otherwise the 4 that follows would land as
    // the blue of entry 20.
    screen.writePort(INDEX_PORT, 21);
    writeData({4, 5, 6});
    EXPECT_EQ(entry(20), (PaletteEntry{1, 2, 14}));  // blue still the default grey's
    EXPECT_EQ(entry(21), (PaletteEntry{4, 5, 6}));
}

TEST_F(VgaDacTest, GraphicsModeReloadsTheDefaultPalette) {
    for (int i = 0; i < 64; ++i) {
        // Leaves entry 7 as {7, 0, 0} and entry 40 as {40, 0, 0}, both unlike the defaults
        // expected after the reload.
        screen.writePaletteEntry(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), 0, 0);
    }
    screen.enterTextMode();
    ASSERT_TRUE(screen.enterGraphicsMode());
    EXPECT_EQ(entry(7), (PaletteEntry{42, 42, 42}));
    EXPECT_EQ(entry(40), (PaletteEntry{63, 0, 0}));
}

struct DefaultCase {
    int index;
    PaletteEntry colour;
};

class DefaultPaletteEntry : public VgaDacTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultPaletteEntry, HasTheStandardValue) {
    EXPECT_EQ(entry(GetParam().index), GetParam().colour) << "entry " << GetParam().index;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DefaultPaletteEntry,
    ::testing::Values(
        // EGA colours
        DefaultCase{0, {0, 0, 0}}, DefaultCase{1, {0, 0, 42}}, DefaultCase{6, {42, 21, 0}},
        DefaultCase{7, {42, 42, 42}}, DefaultCase{8, {21, 21, 21}}, DefaultCase{14, {63, 63, 21}},
        DefaultCase{15, {63, 63, 63}},
        // greys
        DefaultCase{16, {0, 0, 0}}, DefaultCase{23, {24, 24, 24}}, DefaultCase{31, {63, 63, 63}},
        // bright hues at full saturation round the wheel
        DefaultCase{32, {0, 0, 63}}, DefaultCase{33, {16, 0, 63}}, DefaultCase{36, {63, 0, 63}},
        DefaultCase{40, {63, 0, 0}}, DefaultCase{44, {63, 63, 0}}, DefaultCase{48, {0, 63, 0}},
        DefaultCase{52, {0, 63, 63}}, DefaultCase{55, {0, 16, 63}},
        // bright at medium and low saturation
        DefaultCase{56, {31, 31, 63}}, DefaultCase{57, {39, 31, 63}}, DefaultCase{80, {45, 45, 63}},
        // medium and dark brightness
        DefaultCase{104, {0, 0, 28}}, DefaultCase{128, {14, 14, 28}},
        DefaultCase{152, {20, 20, 28}}, DefaultCase{176, {0, 0, 16}}, DefaultCase{200, {8, 8, 16}},
        DefaultCase{247, {11, 12, 16}},
        // the black tail
        DefaultCase{248, {0, 0, 0}}, DefaultCase{255, {0, 0, 0}}));

}  // namespace
}  // namespace orvanth
