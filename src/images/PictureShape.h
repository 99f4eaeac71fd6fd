#pragma once

#include <cstdint>
#include <vector>

#include "pc/MonitorAspect.h"

namespace orvanth {

// How a frame becomes a picture: each screen pixel a block of blockWidth x
// blockHeight picture pixels. --scale N alone gives N x N blocks (pixels of
// the screen's shape); --aspect gives blocks of the screen pixel's own shape
// (5 x 6 for 320 x 200, times N), so that the picture is 4:3 in square
// pixels.
struct PictureScale {
    int blockWidth = 1;
    int blockHeight = 1;

    static PictureScale of(int width, int height, int scale, bool evenAspect);
    // The shape of the picture's pixels, for a screen of the given size.
    PixelAspect pixelAspect(int width, int height) const;
    bool unscaled() const { return blockWidth == 1 && blockHeight == 1; }
};

// Writes the width x height palette indices as blocks into `picture`, sized
// to match; the vector keeps its room from frame to frame.
void scaleIndexed(const std::uint8_t* pixels, int width, int height, PictureScale scale,
                  std::vector<std::uint8_t>& picture);

}  // namespace orvanth
