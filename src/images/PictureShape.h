#pragma once

#include <cstdint>
#include <vector>

namespace orvanth {

// The monitor the PC's screens were made for shows every mode at 4:3, so a
// 320 x 200 pixel is 5 wide for 6 tall and a 720 x 400 one 20 for 27.
inline constexpr int MONITOR_ASPECT_WIDTH = 4;
inline constexpr int MONITOR_ASPECT_HEIGHT = 3;

// The shape of one pixel of a picture, width : height in lowest terms.
struct PixelAspect {
    int width = 1;
    int height = 1;
    bool square() const { return width == height; }
    friend bool operator==(const PixelAspect&, const PixelAspect&) = default;
};

// The shape of a pixel of a width x height screen on that monitor.
PixelAspect screenPixelAspect(int width, int height);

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
