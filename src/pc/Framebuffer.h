#pragma once

#include <array>
#include <cstdint>

namespace orvanth {

// The video memory of the 320 x 200 graphics mode: one palette index per
// pixel, row by row, the top-left pixel first.
class Framebuffer {
public:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 200;
    static constexpr int SIZE = WIDTH * HEIGHT;

    void fill(std::uint8_t colour) { pixels_.fill(colour); }

    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* row(int y) { return pixels_.data() + y * WIDTH; }
    const std::uint8_t* row(int y) const { return pixels_.data() + y * WIDTH; }

private:
    std::array<std::uint8_t, SIZE> pixels_{};
};

}  // namespace orvanth
