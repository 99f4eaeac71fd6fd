#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>

namespace orvanth {

// A 320 x 200 screen for the line drawer to write into. It fails the test on
// any write outside the screen, which a real framebuffer would not check.
struct PixelGrid {
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 200;

    std::array<std::uint8_t, WIDTH * HEIGHT> pixels{};
    long writes = 0;
    long offScreenWrites = 0;

    void setPixel(int x, int y, std::uint8_t colour) {
        ++writes;
        if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) {
            ++offScreenWrites;
            ADD_FAILURE() << "pixel written off the screen at " << x << ", " << y;
            return;
        }
        pixels[y * WIDTH + x] = colour;
    }
    std::uint8_t at(int x, int y) const { return pixels[y * WIDTH + x]; }

    // Places holding a colour other than 0, as (x, y) pairs.
    std::set<std::pair<int, int>> lit() const {
        std::set<std::pair<int, int>> places;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                if (at(x, y) != 0) {
                    places.insert({x, y});
                }
            }
        }
        return places;
    }
    bool allBlack() const {
        for (std::uint8_t p : pixels) {
            if (p != 0) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace orvanth
