// Where the picture goes in a host's space for it (a window, the page's
// screen area): the letterbox and the whole factors of the integer scaling.

#include <gtest/gtest.h>

#include "picture/PictureFit.h"

namespace {

using orvanth::PictureFit;
using orvanth::PictureScaling;
using orvanth::PixelRect;
using orvanth::PixelSize;

TEST(PictureFit, LetterboxIsTheLargestCentredFourByThreeRectangle) {
    struct Case {
        PixelSize output;
        PixelRect picture;
    };
    constexpr Case CASES[] = {
        {{960, 720}, {0, 0, 960, 720}},        // exactly 4:3
        {{1920, 1080}, {240, 0, 1440, 1080}},  // wide: bars left and right
        {{800, 900}, {0, 150, 800, 600}},      // tall: bars above and below
        {{1001, 750}, {0, 0, 1000, 750}},      // an odd pixel left over stays black
        {{0, 0}, {0, 0, 0, 0}},                // minimised
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(PictureFit::letterbox(c.output), c.picture)
            << c.output.width << " x " << c.output.height;
    }
}

// Whole factors, as near 4:3 as they come: at 5 x 6 the graphics screen is
// exactly 4:3; below that the nearest shape that fits, centred.
TEST(PictureFit, IntegerScalingTakesWholeFactorsNearestFourByThree) {
    struct Case {
        PixelSize output;
        PixelSize source;
        PixelRect picture;
    };
    constexpr PixelSize GRAPHICS{320, 200};
    constexpr PixelSize TEXT{720, 400};
    constexpr Case CASES[] = {
        {{1600, 1200}, GRAPHICS, {0, 0, 1600, 1200}},     // 5 x 6: exactly 4:3
        {{1920, 1080}, GRAPHICS, {320, 40, 1280, 1000}},  // 4 x 5, full HD
        {{960, 720}, GRAPHICS, {0, 60, 960, 600}},        // 3 x 3 is nearer than 2 x 3
        {{1280, 960}, GRAPHICS, {160, 80, 960, 800}},     // 3 x 4 is nearer than 4 x 4
        {{320, 240}, GRAPHICS, {0, 20, 320, 200}},        // 1 x 1
        {{1600, 1200}, TEXT, {80, 0, 1440, 1200}},        // 2 x 3
        {{1440, 800}, TEXT, {0, 0, 1440, 800}},           // 2 x 2 is all that fits
        {{960, 720}, TEXT, {120, 160, 720, 400}},         // 1 x 1
        {{640, 480}, TEXT, {0, 0, 640, 480}},             // not even once: the letterbox
        {{0, 0}, GRAPHICS, {0, 0, 0, 0}},                 // minimised
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(PictureFit::pictureArea(PictureScaling::Integer, c.output, c.source), c.picture)
            << c.output.width << " x " << c.output.height << ", " << c.source.width;
    }
    for (const PictureScaling filling : {PictureScaling::Sharp, PictureScaling::Nearest}) {
        EXPECT_EQ(PictureFit::pictureArea(filling, {1920, 1080}, GRAPHICS),
                  PictureFit::letterbox({1920, 1080}));
    }
}

}  // namespace
