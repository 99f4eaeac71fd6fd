/*
 * Checks how frames are paced for a GIF and what the GIF writer leaves on disk. The pacing tests
 * compare delays with show times worked out by hand. The writer tests feed in pictures with
 * palettes, changed regions and delays, then decode the finished file and compare it with the
 * input. They also pin the life of the file: nothing under its name before finish(), nothing left
 * when the writer goes away unfinished, and a CaptureError when the device is full.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "capture/CaptureError.h"
#include "capture/GifPacing.h"
#include "capture/GifWriter.h"
#include "support/ImageReading.h"
#include "support/TestFolder.h"

namespace orvanth::capture {
namespace {

TEST(CaptureGifPacing, KeepsOddFramesForTwoRefreshesWithoutDrift) {
    EXPECT_TRUE(GifPacing::keepsFrame(1));
    EXPECT_FALSE(GifPacing::keepsFrame(2));
    EXPECT_TRUE(GifPacing::keepsFrame(3));
    // 2 / 70.086 s is 2.854 hundredths: delays of 3 and 2 only, never less.
    long long total = 0;
    int images = 0;
    // An image stays up for two refreshes, so the loop steps over the odd frames, the ones
    // keepsFrame() accepts.
    for (int frame = 1; frame <= 70086 * 10; frame += 2) {
        const int delay = GifPacing::delayCentiseconds(frame);
        ASSERT_TRUE(delay == 2 || delay == 3) << frame;
        total += delay;
        ++images;
    }
    // 350430 images cover refreshes 1 to 700861, exactly 10000 s.
    EXPECT_EQ(images, 350430);
    EXPECT_EQ(total, 1'000'000);
    // Show times 1.43, 4.28, 7.13, ... 18.55, 21.40 hundredths, rounded: six
    // delays of 3, then the first 2.
    std::vector<int> first;
    // A delay is the gap between two rounded show times, so rounding errors cannot add up. Frame
    // 13 shows at 18.55, rounded to 19, and the next image at 21.40, rounded to 21, which gives
    // the 2.
    for (int frame = 1; frame <= 15; frame += 2) {
        first.push_back(GifPacing::delayCentiseconds(frame));
    }
    EXPECT_EQ(first, (std::vector<int>{3, 3, 3, 3, 3, 3, 2, 3}));
}

using CaptureGifWriter = TestFolder;

// Entry i is the grey (i + shift) % 256. With shift 9 entry 10 is grey 19 instead of 10, so the
// same picture bytes give other colours.
RgbPalette greyPalette(int shift) {
    RgbPalette palette{};
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<std::uint8_t>((i + shift) % 256);
        palette[static_cast<std::size_t>(i)] = {v, v, v};
    }
    return palette;
}

TEST_F(CaptureGifWriter, ViewersSeeEveryPictureWithItsDelayAndPalette) {
    constexpr int W = 32, H = 20;
    std::vector<std::vector<std::uint8_t>> pictures;
    // One entry per picture, in the same order. A region is x, y, width, height, and tells what
    // differs from the picture before, not from the first.
    std::vector<ChangedRegions> changes(5);
    std::vector<std::uint8_t> picture(W * H, 0);
    pictures.push_back(picture);  // the first: stored whole, whatever it is said to change
    picture[5 * W + 7] = 40;      // one pixel
    pictures.push_back(picture);
    changes[1].add({7, 5, 1, 1});
    pictures.push_back(picture);   // nothing changed
    for (int x = 0; x < W; ++x) {  // a line across, and the pixel back to black
        picture[12 * W + x] = static_cast<std::uint8_t>(x + 1);
    }
    picture[5 * W + 7] = 0;
    picture[0] = 255;  // a far corner
    pictures.push_back(picture);
    changes[3].add({0, 0, 1, 1});
    // The pixel goes back to 0 here, and that is a change too: left out, it would stay at 40 for
    // the viewer.
    changes[3].add({7, 5, 1, 1});
    changes[3].add({0, 12, W, 1});
    pictures.push_back(picture);  // the same picture in a new palette: stored whole
    const int delays[] = {3, 3, 2, 3, 3};
    const RgbPalette palettes[] = {greyPalette(0), greyPalette(0), greyPalette(0), greyPalette(0),
                                   greyPalette(9)};

    GifWriter writer(path("flight.gif"), W, H);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        writer.addImage(pictures[i].data(), palettes[i], changes[i], delays[i]);
    }
    EXPECT_FALSE(std::filesystem::exists(path("flight.gif")));
    writer.finish();
    EXPECT_EQ(writer.imageCount(), 5);

    const reading::Gif gif = reading::decodeGif(readBytes(path("flight.gif")));
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, W);
    EXPECT_EQ(gif.height, H);
    EXPECT_TRUE(gif.loops);
    EXPECT_EQ(gif.delays, std::vector<int>(std::begin(delays), std::end(delays)));
    ASSERT_EQ(gif.pictures.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(gif.pictures[i], pictures[i]) << "image " << i;
        // Stops the test before entry 10 is read from a shorter palette.
        ASSERT_EQ(gif.palettes[i].size(), 256u);
        EXPECT_EQ(gif.palettes[i][10].Red, palettes[i][10].red) << "image " << i;
    }
    EXPECT_EQ(fileNames(), std::vector<std::string>{"flight.gif"});
}

TEST_F(CaptureGifWriter, AnUnfinishedGifLeavesNoFile) {
    {
        const std::vector<std::uint8_t> picture(16, 1);
        GifWriter writer(path("flight.gif"), 4, 4);
        writer.addImage(picture.data(), greyPalette(0), ChangedRegions{}, 3);
    }
    // The inner scope has ended by now, so the writer's destructor has run without finish().
    EXPECT_TRUE(fileNames().empty());
}

TEST_F(CaptureGifWriter, AFullDiskIsAWriteErrorNamingTheFile) {
    const std::vector<std::uint8_t> picture(320 * 200, 7);
    try {
        // All three calls stand inside the try, so the error may come from whichever of them first
        // reaches the device.
        GifWriter writer("/dev/full", 320, 200);
        writer.addImage(picture.data(), greyPalette(0), ChangedRegions{}, 3);
        writer.finish();
        FAIL() << "/dev/full took the GIF";
    } catch (const CaptureError& error) {
        EXPECT_EQ(error.exitStatus(), EXIT_WRITE_FAILED);
        EXPECT_EQ(std::string(error.what()), "cannot write /dev/full: No space left on device");
    }
}

}  // namespace
}  // namespace orvanth::capture
