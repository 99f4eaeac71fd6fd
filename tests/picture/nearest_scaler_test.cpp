// Scaling on the processor: every target pixel shows the source pixel under
// its centre, at any size, with rows copied rather than sampled again.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "picture/NearestScaler.h"

namespace {

using orvanth::NearestScaler;
using orvanth::PixelSize;

std::vector<std::uint32_t> numberedPicture(PixelSize size) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width * size.height));
    for (int i = 0; i < size.width * size.height; ++i) {
        pixels[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i);
    }
    return pixels;
}

TEST(NearestScaler, TakesTheSourcePixelUnderEachTargetCentre) {
    struct Case {
        PixelSize source;
        PixelSize target;
    };
    constexpr Case CASES[] = {
        {{320, 200}, {960, 720}},    // the graphics mode in the first window
        {{720, 400}, {960, 720}},    // the text mode in it
        {{320, 200}, {320, 240}},    // the smallest window
        {{720, 400}, {640, 480}},    // text scaled down
        {{7, 5}, {13, 11}},          // odd sizes
        {{320, 200}, {1441, 1081}},  // a size that is no multiple at all
    };
    for (const Case& c : CASES) {
        const std::vector<std::uint32_t> source = numberedPicture(c.source);
        const int pitch = c.target.width + 3;  // rows further apart than their width
        std::vector<std::uint32_t> target(static_cast<std::size_t>(pitch * c.target.height),
                                          0xDEADBEEF);
        NearestScaler scaler;
        scaler.scale(source, c.source, target.data(), c.target, pitch);
        for (int y = 0; y < c.target.height; ++y) {
            const int sy = NearestScaler::sourceIndex(y, c.target.height, c.source.height);
            for (int x = 0; x < c.target.width; ++x) {
                const int sx = NearestScaler::sourceIndex(x, c.target.width, c.source.width);
                ASSERT_EQ(target[static_cast<std::size_t>(y * pitch + x)],
                          static_cast<std::uint32_t>(sy * c.source.width + sx))
                    << c.target.width << " x " << c.target.height << " at " << x << ", " << y;
            }
            for (int x = c.target.width; x < pitch; ++x) {
                ASSERT_EQ(target[static_cast<std::size_t>(y * pitch + x)], 0xDEADBEEF);
            }
        }
    }
}

// Undoing the scale: the centre of each source pixel's area in the target
// shows that pixel. This is what a screenshot of the window is read back by.
TEST(NearestScaler, SourcePixelCentresMapBackToTheirOwnPixel) {
    for (const auto& [source, target] :
         {std::pair{320, 960}, std::pair{200, 720}, std::pair{400, 720}, std::pair{720, 960}}) {
        for (int s = 0; s < source; ++s) {
            const int centre = ((2 * s + 1) * target) / (2 * source);
            EXPECT_EQ(NearestScaler::sourceIndex(centre, target, source), s)
                << source << " -> " << target;
        }
    }
}

TEST(NearestScaler, IntegerFactorsGiveEqualBlocks) {
    for (int t = 0; t < 960; ++t) {
        EXPECT_EQ(NearestScaler::sourceIndex(t, 960, 320), t / 3);
    }
}

}  // namespace
