#pragma once

#include <array>
#include <cstdint>

#include "platform/Platform.h"

namespace orvanth {

// The video memory of the 320 x 200 graphics mode: one palette index per
// pixel, row by row, the top-left pixel first.
class Framebuffer {
public:
    static constexpr int WIDTH = Platform::SCREEN_WIDTH;
    static constexpr int HEIGHT = Platform::SCREEN_HEIGHT;
    static constexpr int SIZE = Platform::SCREEN_PIXELS;

    void fill(std::uint8_t colour) { pixels_.fill(colour); }

    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* row(int y) { return pixels_.data() + y * WIDTH; }
    const std::uint8_t* row(int y) const { return pixels_.data() + y * WIDTH; }

private:
    std::array<std::uint8_t, SIZE> pixels_{};
};

}  // namespace orvanth
