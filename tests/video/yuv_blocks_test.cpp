// The 4:2:0 picture of the screen: written again row by row as the screen
// changes, it is the picture written whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "video/YuvBlocks.h"

namespace orvanth::video {
namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 200;
constexpr PictureScale BLOCKS{5, 6};

struct Planes {
    std::vector<std::uint8_t> luma = std::vector<std::uint8_t>(1600 * 1200);
    std::vector<std::uint8_t> blue = std::vector<std::uint8_t>(800 * 600);
    std::vector<std::uint8_t> red = std::vector<std::uint8_t>(800 * 600);
    void convert(YuvBlocks& yuv, const std::vector<std::uint8_t>& pixels, const RgbPalette& palette,
                 bool kept) {
        std::uint8_t* const planes[3] = {luma.data(), blue.data(), red.data()};
        const int strides[3] = {1600, 800, 800};
        yuv.convert(pixels.data(), palette, planes, strides, kept);
    }
    friend bool operator==(const Planes&, const Planes&) = default;
};

RgbPalette somePalette(int shift) {
    RgbPalette palette{};
    for (int i = 0; i < 256; ++i) {
        palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i + shift),
                                                static_cast<std::uint8_t>(i * 3),
                                                static_cast<std::uint8_t>(255 - i)};
    }
    return palette;
}

TEST(YuvBlocks, ColoursEachBlockAndMixesChromaAcrossBlockEdges) {
    std::vector<std::uint8_t> pixels(WIDTH * HEIGHT, 0);
    pixels[0] = 1;  // a white pixel in the corner, on black
    RgbPalette palette{};
    palette[1] = {255, 255, 255};
    YuvBlocks yuv(WIDTH, HEIGHT, BLOCKS);
    EXPECT_EQ(yuv.pictureWidth(), 1600);
    EXPECT_EQ(yuv.pictureHeight(), 1200);
    Planes planes;
    planes.convert(yuv, pixels, palette, false);
    EXPECT_EQ(planes.luma[0], 235);             // white in studio range
    EXPECT_EQ(planes.luma[4 + 5 * 1600], 235);  // the block's far corner
    EXPECT_EQ(planes.luma[5], 16);              // black beside it
    EXPECT_EQ(planes.luma[6 * 1600], 16);       // and below it
    // Grey has no colour, whatever the mix.
    EXPECT_EQ(planes.blue[0], 128);
    EXPECT_EQ(planes.red[2], 128);
}

TEST(YuvBlocks, GivesEachChromaRowTheColoursOfItsOwnScreenRow) {
    // Each screen row its own colour: every chroma row, six rows of video
    // to a screen row, carries the colour of the screen row under it, as
    // a picture of that colour alone has it.
    const RgbPalette palette = somePalette(40);
    std::vector<std::uint8_t> striped(WIDTH * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        std::fill_n(striped.begin() + y * WIDTH, WIDTH, static_cast<std::uint8_t>(y * 37 % 256));
    }
    YuvBlocks yuv(WIDTH, HEIGHT, BLOCKS);
    Planes planes;
    planes.convert(yuv, striped, palette, false);
    for (int y = 0; y < HEIGHT; y += 13) {
        SCOPED_TRACE(y);
        YuvBlocks plain(WIDTH, HEIGHT, BLOCKS);
        Planes colour;
        colour.convert(plain, std::vector<std::uint8_t>(WIDTH * HEIGHT, striped[y * WIDTH]),
                       palette, false);
        for (int cy = y * 3; cy < y * 3 + 3; ++cy) {
            EXPECT_EQ(planes.blue[cy * 800 + 401], colour.blue[0]);
            EXPECT_EQ(planes.red[cy * 800 + 799], colour.red[0]);
        }
    }
}

TEST(YuvBlocks, WritesOnlyWhatChangedAndGetsTheWholePicture) {
    const std::vector<std::uint8_t> first(WIDTH * HEIGHT, 3);
    std::vector<std::uint8_t> rowChanged = first;
    rowChanged[WIDTH * 7 + 11] = 200;    // one pixel in row 7 (chroma rows shared with 6, 8)
    rowChanged[WIDTH * 199 + 319] = 17;  // the last pixel
    struct Case {
        const char* what;
        std::vector<std::uint8_t> next;
        RgbPalette palette;
    };
    const std::vector<Case> cases = {
        {"rows changed", rowChanged, somePalette(0)},
        {"palette changed", first, somePalette(9)},
        {"nothing changed", first, somePalette(0)},
    };
    for (const Case& next : cases) {
        SCOPED_TRACE(next.what);
        YuvBlocks updated(WIDTH, HEIGHT, BLOCKS);
        Planes kept;
        kept.convert(updated, first, somePalette(0), false);
        kept.convert(updated, next.next, next.palette, true);
        YuvBlocks fresh(WIDTH, HEIGHT, BLOCKS);
        Planes whole;
        whole.convert(fresh, next.next, next.palette, false);
        EXPECT_TRUE(kept == whole);
    }
    // Planes that do not hold the last picture are written whole.
    YuvBlocks yuv(WIDTH, HEIGHT, BLOCKS);
    Planes one;
    one.convert(yuv, first, somePalette(0), false);
    Planes other;
    other.convert(yuv, first, somePalette(0), false);
    EXPECT_TRUE(one == other);
}

}  // namespace
}  // namespace orvanth::video
