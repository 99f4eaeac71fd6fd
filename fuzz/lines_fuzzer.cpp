// Arbitrary 32-bit end points into the line drawer. The input is a run of
// 17-byte lines: x1, y1, x2, y2 as 32-bit little-endian two's-complement
// numbers, then a colour byte. Each line must set only on-screen pixels, at
// most one per column or row along its major axis, in the same sequence every
// time it is drawn; a line with both ends on the screen must light both ends
// and the same pixels in either order. Drawn one over another and then drawn
// again in colour 0, last first, as the frame presenter erases them, the
// lines must leave the screen black.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "render/LineDrawer.h"

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 200;
constexpr int LINE_BYTES = 17;
constexpr int MAX_LINES = 64;
// The longest line on the screen runs 320 steps along x, one pixel a step.
constexpr int MAX_PIXELS = WIDTH;

struct Line {
    std::int32_t x1, y1, x2, y2;
    std::uint8_t colour;
};

[[noreturn]] void broken(const Line& line, const char* what) {
    std::fprintf(stderr, "line (%d, %d)-(%d, %d) colour %d: %s\n", line.x1, line.y1, line.x2,
                 line.y2, line.colour, what);
    std::abort();
}

std::int32_t read32(const std::uint8_t* bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return static_cast<std::int32_t>(value);
}

// The pixels of one drawing, in the order they were set.
struct PixelTrace {
    std::array<std::int32_t, MAX_PIXELS> x{}, y{};
    int count = 0;
    bool offScreen = false;
    bool overlong = false;

    void setPixel(std::int32_t px, std::int32_t py, std::uint8_t) {
        if (px < 0 || px >= WIDTH || py < 0 || py >= HEIGHT) {
            offScreen = true;
        }
        if (count == MAX_PIXELS) {
            overlong = true;
            return;
        }
        x[static_cast<std::size_t>(count)] = px;
        y[static_cast<std::size_t>(count)] = py;
        ++count;
    }
    bool same(const PixelTrace& other) const {
        return count == other.count && std::equal(x.begin(), x.begin() + count, other.x.begin()) &&
               std::equal(y.begin(), y.begin() + count, other.y.begin());
    }
    bool contains(std::int32_t px, std::int32_t py) const {
        for (int i = 0; i < count; ++i) {
            if (x[static_cast<std::size_t>(i)] == px && y[static_cast<std::size_t>(i)] == py) {
                return true;
            }
        }
        return false;
    }
};

// A 320 x 200 screen that refuses any pixel off it.
struct Screen {
    std::array<std::uint8_t, WIDTH * HEIGHT> pixels{};
    bool offScreen = false;

    void setPixel(std::int32_t x, std::int32_t y, std::uint8_t colour) {
        if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) {
            offScreen = true;
            return;
        }
        pixels[static_cast<std::size_t>(y * WIDTH + x)] = colour;
    }
    bool black() const {
        return std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 0; });
    }
};

bool onScreen(std::int32_t x, std::int32_t y) {
    return x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT;
}

std::int64_t distance(std::int32_t a, std::int32_t b) {
    return std::abs(static_cast<std::int64_t>(a) - b);
}

void checkOneLine(const Line& line) {
    PixelTrace first, again;
    orvanth::drawLine(first, line.x1, line.y1, line.x2, line.y2, line.colour);
    if (first.offScreen) {
        broken(line, "a pixel off the screen");
    }
    if (first.overlong) {
        broken(line, "more pixels than the longest line on the screen has");
    }
    orvanth::drawLine(again, line.x1, line.y1, line.x2, line.y2, line.colour);
    if (!first.same(again)) {
        broken(line, "drawn twice, it set different pixels");
    }
    if (!onScreen(line.x1, line.y1) || !onScreen(line.x2, line.y2)) {
        return;
    }
    const std::int64_t major = std::max(distance(line.x1, line.x2), distance(line.y1, line.y2));
    if (first.count != major + 1) {
        broken(line, "not one pixel per step along the major axis");
    }
    if (!first.contains(line.x1, line.y1) || !first.contains(line.x2, line.y2)) {
        broken(line, "an end point is not lit");
    }
    PixelTrace reversed;
    orvanth::drawLine(reversed, line.x2, line.y2, line.x1, line.y1, line.colour);
    for (int i = 0; i < reversed.count; ++i) {
        if (!first.contains(reversed.x[static_cast<std::size_t>(i)],
                            reversed.y[static_cast<std::size_t>(i)])) {
            broken(line, "the reversed line lights other pixels");
        }
    }
    if (reversed.count != first.count) {
        broken(line, "the reversed line lights another number of pixels");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int count = std::min(static_cast<int>(size / LINE_BYTES), MAX_LINES);
    if (count == 0) {
        return 0;
    }
    std::array<Line, MAX_LINES> lines{};
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* bytes = data + i * LINE_BYTES;
        lines[static_cast<std::size_t>(i)] = {read32(bytes), read32(bytes + 4), read32(bytes + 8),
                                              read32(bytes + 12), bytes[16]};
        checkOneLine(lines[static_cast<std::size_t>(i)]);
    }

    auto screen = std::make_unique<Screen>();
    for (int i = 0; i < count; ++i) {
        const Line& line = lines[static_cast<std::size_t>(i)];
        orvanth::drawLine(*screen, line.x1, line.y1, line.x2, line.y2, line.colour);
    }
    for (int i = count - 1; i >= 0; --i) {
        const Line& line = lines[static_cast<std::size_t>(i)];
        orvanth::drawLine(*screen, line.x1, line.y1, line.x2, line.y2, 0);
    }
    if (screen->offScreen) {
        broken(lines[0], "a pixel off the screen while drawing the set");
    }
    if (!screen->black()) {
        broken(lines[static_cast<std::size_t>(count - 1)],
               "drawing the lines again in colour 0 left pixels lit");
    }
    return 0;
}
