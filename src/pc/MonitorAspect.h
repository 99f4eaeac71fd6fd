#pragma once

#include <numeric>

namespace orvanth {

// The monitor the PC's screens were made for shows every mode at 4:3, so a
// 320 x 200 pixel is 5 wide for 6 tall and a 720 x 400 one 20 for 27. Every
// host that shows a screen, and every picture made of one, keeps this shape.
inline constexpr int MONITOR_ASPECT_WIDTH = 4;
inline constexpr int MONITOR_ASPECT_HEIGHT = 3;

// The shape of one pixel of a picture, width : height in lowest terms.
struct PixelAspect {
    int width = 1;
    int height = 1;
    constexpr bool square() const { return width == height; }
    friend bool operator==(const PixelAspect&, const PixelAspect&) = default;
};

// The shape of a pixel of a width x height screen on that monitor: (4 /
// width) wide and (3 / height) tall.
constexpr PixelAspect screenPixelAspect(int width, int height) {
    const int pixelWidth = MONITOR_ASPECT_WIDTH * height;
    const int pixelHeight = MONITOR_ASPECT_HEIGHT * width;
    const int common = std::gcd(pixelWidth, pixelHeight);
    return {pixelWidth / common, pixelHeight / common};
}

// The height of a picture `width` pixels wide at the monitor's 4:3.
constexpr int monitorHeightFor(int width) {
    return width * MONITOR_ASPECT_HEIGHT / MONITOR_ASPECT_WIDTH;
}

}  // namespace orvanth
