/*
 * Encodes small pictures in memory and decodes them again, comparing pixels, palette, colour type
 * and pixel shape with what went in. The indexed tests share one generated picture and also
 * require identical bytes for identical input, whether the encoder is new or has been used before.
 * The direct colour tests use a handful of hand-picked pixels, so that the order of the channels
 * can be read off the expected bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "images/PngEncoder.h"
#include "support/ImageReading.h"

namespace orvanth::capture {
namespace {

// A 320 x 200 picture that uses every palette index, with a palette whose
// entries are all different.
struct IndexedPicture {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(320 * 200);
    RgbPalette palette{};
    IndexedPicture() {
        for (int i = 0; i < 320 * 200; ++i) {
            // 7 shares no factor with 256, so any 256 neighbouring pixels of a row go through all
            // the indices. Adding the row number shifts each row: pixel 320 gets (2240 + 1) % 256
            // = 193, where it would otherwise get 192.
            pixels[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>((i * 7 + i / 320) % 256);
        }
        for (int i = 0; i < 256; ++i) {
            // Red alone makes the entries distinct. Blue wraps past 255, so entry 100 is 100, 155,
            // 44, as 300 - 256 = 44.
            palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                                    static_cast<std::uint8_t>(255 - i),
                                                    static_cast<std::uint8_t>(i * 3)};
        }
    }
};

constexpr PixelAspect SQUARE{1, 1};

// The decoded pixels are compared as indices, not colours, so an encoder that reordered the
// palette and renumbered the pixels to match would fail even though the picture looked the same.
TEST(CaptureIndexedPng, KeepsEveryPixelsPaletteIndexAndAll256Entries) {
    const IndexedPicture picture;
    PngEncoder encoder;
    const reading::Png png = reading::decodePng(
        encoder.encodeIndexed(picture.pixels.data(), 320, 200, picture.palette, SQUARE));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 320);
    EXPECT_EQ(png.height, 200);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(png.palette.size(), 256u);
    for (std::size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(png.palette[i].red, picture.palette[i].red) << i;
        EXPECT_EQ(png.palette[i].green, picture.palette[i].green) << i;
        EXPECT_EQ(png.palette[i].blue, picture.palette[i].blue) << i;
    }
    EXPECT_EQ(png.pixels, picture.pixels);
    EXPECT_EQ(png.chunkCount, 0);  // no time stamp or anything else that varies
}

TEST(CaptureIndexedPng, SamePictureSameBytesWithABufferReused) {
    const IndexedPicture picture;
    PngEncoder encoder;
    // Held as a vector of its own, so the later calls on the same encoder cannot change it.
    const std::vector<std::uint8_t> first =
        encoder.encodeIndexed(picture.pixels.data(), 320, 200, picture.palette, SQUARE);
    const std::vector<std::uint8_t> blank(320 * 200, 0);
    // A different picture in between would show up in the next result if the encoder carried
    // anything over from one call to the next.
    encoder.encodeIndexed(blank.data(), 320, 200, picture.palette, SQUARE);
    EXPECT_EQ(encoder.encodeIndexed(picture.pixels.data(), 320, 200, picture.palette, SQUARE),
              first);
    // A new encoder must agree too, so the bytes depend on the picture and not on what was encoded
    // earlier.
    EXPECT_EQ(PngEncoder().encodeIndexed(picture.pixels.data(), 320, 200, picture.palette, SQUARE),
              first);
}

// A pixel 5 wide for 6 tall is 6 pixels a unit across and 5 down; the
// pixels and the palette stay as they are.
TEST(CaptureIndexedPng, DeclaresPixelsThatAreNotSquareInAPhysChunk) {
    const IndexedPicture picture;
    PngEncoder encoder;
    const std::vector<std::uint8_t> square =
        encoder.encodeIndexed(picture.pixels.data(), 320, 200, picture.palette, SQUARE);
    const reading::Png plain = reading::decodePng(square);
    const reading::Png png = reading::decodePng(
        encoder.encodeIndexed(picture.pixels.data(), 320, 200, picture.palette, {5, 6}));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.pixelsPerUnitX, 6u);
    EXPECT_EQ(png.pixelsPerUnitY, 5u);
    EXPECT_EQ(png.chunkCount, 1);
    // With square pixels no density is declared, which the reader reports as 0.
    EXPECT_EQ(plain.pixelsPerUnitX, 0u);
    EXPECT_EQ(png.pixels, plain.pixels);
    ASSERT_EQ(png.palette.size(), plain.palette.size());
    for (std::size_t i = 0; i < png.palette.size(); ++i) {
        EXPECT_EQ(png.palette[i].red, plain.palette[i].red) << i;
        EXPECT_EQ(png.palette[i].blue, plain.palette[i].blue) << i;
    }
}

TEST(CaptureRgbPng, StoresXrgbPixelsAsRedGreenBlue) {
    // The third pixel has its top byte set, yet must come out as plain blue: 0, 0, 255.
    const std::vector<std::uint32_t> pixels = {0x00FF0000, 0x0000FF00, 0xFF0000FF,
                                               0x00123456, 0x00000000, 0x00FFFFFF};
    PngEncoder encoder;
    const reading::Png png = reading::decodePng(encoder.encodeRgb(pixels.data(), 3, 2, SQUARE));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(png.bitDepth, 8);
    // The unused top byte is dropped.
    EXPECT_EQ(png.pixels, (std::vector<std::uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 0x12, 0x34,
                                                     0x56, 0, 0, 0, 255, 255, 255}));
}

TEST(CaptureRgbPng, StoresArgbPixelsWithTheirTransparency) {
    // Alpha moves from the top byte to the end, so 0x8000FF00 becomes 0, 255, 0, 0x80. The colours
    // are not multiplied by it: 0x7F123456 keeps 0x12, 0x34, 0x56.
    const std::vector<std::uint32_t> pixels = {0xFFFF0000, 0x8000FF00, 0x00000000, 0x7F123456};
    PngEncoder encoder;
    const reading::Png png = reading::decodePng(encoder.encodeArgb(pixels.data(), 2, 2));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGBA);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 0x80, 0, 0, 0, 0,
                                                     0x12, 0x34, 0x56, 0x7F}));
}

}  // namespace
}  // namespace orvanth::capture
