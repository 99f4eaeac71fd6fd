/*
 * Sizes the block of picture pixels that stands for one screen pixel, and writes indexed frames
 * out in such blocks.
 */
#include "images/PictureShape.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace orvanth {

PictureScale PictureScale::of(int width, int height, int scale, bool evenAspect) {
    if (!evenAspect) {
        return {scale, scale};
    }
    const PixelAspect shape = screenPixelAspect(width, height);
    return {scale * shape.width, scale * shape.height};
}

// A block of more columns than rows makes each picture pixel narrower, hence the crosswise
// products. With 5:6 screen pixels, 2 x 2 blocks give 10:12, reduced to 5:6, while 5 x 6 blocks
// give 30:30, reduced to 1:1.
PixelAspect PictureScale::pixelAspect(int width, int height) const {
    const PixelAspect screen = screenPixelAspect(width, height);
    const int pixelWidth = screen.width * blockHeight;
    const int pixelHeight = screen.height * blockWidth;
    const int common = std::gcd(pixelWidth, pixelHeight);
    return {pixelWidth / common, pixelHeight / common};
}

void scaleIndexed(const std::uint8_t* pixels, int width, int height, PictureScale scale,
                  std::vector<std::uint8_t>& picture) {
    const auto pictureWidth =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(scale.blockWidth);
    picture.resize(pictureWidth * static_cast<std::size_t>(height) *
                   static_cast<std::size_t>(scale.blockHeight));
    std::uint8_t* out = picture.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row =
            pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::uint8_t* first = out;
        for (int x = 0; x < width; ++x) {
            std::memset(out, row[x], static_cast<std::size_t>(scale.blockWidth));
            out += scale.blockWidth;
        }
        // The first row of blocks is already written and `out` stands just past it, so blockHeight
        // - 1 copies complete the block.
        for (int copy = 1; copy < scale.blockHeight; ++copy) {
            std::memcpy(out, first, pictureWidth);
            out += pictureWidth;
        }
    }
}

}  // namespace orvanth
