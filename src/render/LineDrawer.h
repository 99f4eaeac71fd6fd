#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/Platform.h"
#include "render/LineClipping.h"

namespace orvanth {

// A pixel sink that stores pixels proved on the screen by their framebuffer
// offset, without a check of its own (the platform's pixel writer), once it
// is bound to a screen at all.
template <class PixelSink>
concept TakesProvedPixels = requires(const PixelSink& sink) {
    { sink.bound() } -> std::same_as<bool>;
    sink.setProvedPixel(std::int32_t{0}, std::uint8_t{0});
};

// The pixels of one line, in one colour, into one sink. A sink of its own
// (a test's grid, a recorder) gets each pixel's coordinates through
// setPixel(x, y, colour) and may check them.
template <class PixelSink>
class LinePixels {
public:
    LinePixels(PixelSink& sink, std::uint8_t colour) : sink_(sink), colour_(colour) {}
    bool ready() const { return true; }
    void operator()(std::int32_t x, std::int32_t y, std::int32_t) const {
        sink_.setPixel(x, y, colour_);
    }

private:
    PixelSink& sink_;
    std::uint8_t colour_;
};

// The platform's writer gets each pixel's framebuffer offset, y * 320 + x,
// stepped along with the coordinates, and stores it unchecked. Debug and
// sanitizer builds check each pixel against the screen all the same.
template <TakesProvedPixels PixelSink>
class LinePixels<PixelSink> {
public:
    // A copy, so that the screen's address stays in a register instead of
    // being read again after every byte stored.
    LinePixels(const PixelSink& writer, std::uint8_t colour) : writer_(writer), colour_(colour) {}
    bool ready() const { return writer_.bound(); }
    void operator()([[maybe_unused]] std::int32_t x, [[maybe_unused]] std::int32_t y,
                    std::int32_t offset) const {
#ifdef ORVANTH_CHECK_PROVED_PIXELS
        if (!Platform::PixelWriter::onScreen(x, y) || offset != y * Platform::SCREEN_WIDTH + x) {
            std::abort();
        }
#endif
        writer_.setProvedPixel(offset, colour_);
    }

private:
    const PixelSink writer_;
    std::uint8_t colour_;
};

// The line stepping's 32-bit fixed-point reciprocals of 4 * major, rounded up,
// for every major-axis length a line on the screen can have (1..319); made
// once, at compile time, so that no line pays for a division.
inline constexpr std::array<std::uint32_t, Platform::SCREEN_WIDTH> LINE_STEP_RECIPROCALS = [] {
    std::array<std::uint32_t, Platform::SCREEN_WIDTH> table{};
    for (std::size_t major = 1; major < table.size(); ++major) {
        const std::uint64_t denominator = 4 * std::uint64_t{major};
        table[major] =
            static_cast<std::uint32_t>(((std::uint64_t{1} << 32) + denominator - 1) / denominator);
    }
    return table;
}();

// Sets the pixels of a line on the screen, always stepping toward larger x.
// Along the major axis, the pixel at step k sits floor(k * minor / major + 3/4)
// along the minor axis: the minor step comes as soon as the ideal line is a
// quarter past the current row or column. Both end points are set, the last
// being exactly the far end. Every pixel lies within the box of the two ends,
// so on the screen.
template <class PixelSink>
void rasteriseOnScreenLine(PixelSink& sink, const OnScreenLine& line, std::uint8_t colour) {
    const LinePixels<PixelSink> plot(sink, colour);
    if (!plot.ready()) {
        return;
    }
    std::int32_t xa = line.xa(), ya = line.ya(), xb = line.xb(), yb = line.yb();
    if (xa > xb) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    const std::int32_t adx = xb - xa;
    const std::int32_t ady = yb >= ya ? yb - ya : ya - yb;
    const std::int32_t yStep = yb >= ya ? 1 : -1;
    // The framebuffer offsets of the first pixel and of one step in y.
    const std::int32_t first = ya * Platform::SCREEN_WIDTH + xa;
    const std::int32_t rowStep = yStep * Platform::SCREEN_WIDTH;

    if (ady == 0) {
        for (std::int32_t k = 0; k <= adx; ++k) {
            plot(xa + k, ya, first + k);
        }
        return;
    }
    if (adx == 0) {
        for (std::int32_t k = 0; k <= ady; ++k) {
            plot(xa, ya + yStep * k, first + rowStep * k);
        }
        return;
    }

    // Along the major axis the offset floor(k * minor / major + 3/4) is
    // floor((4k * minor + 3 * major) / (4 * major)), taken here with a 32-bit
    // fixed-point reciprocal of 4 * major: the numerator grows by 4 * minor a
    // pixel, so one 64-bit addition a pixel gives the offset, without a
    // branch. For an on-screen line the numerator times 4 * major stays far
    // below 2^32, which makes the rounded-up reciprocal exact.
    const bool xMajor = ady < adx;
    const std::int32_t major = xMajor ? adx : ady;
    const std::int32_t minor = xMajor ? ady : adx;
    const std::uint64_t reciprocal = LINE_STEP_RECIPROCALS[static_cast<std::size_t>(major)];
    const std::uint64_t step = 4 * static_cast<std::uint64_t>(minor) * reciprocal;
    std::uint64_t numerator = 3 * static_cast<std::uint64_t>(major) * reciprocal;
    if (xMajor) {
        for (std::int32_t k = 0; k <= major; ++k, numerator += step) {
            const auto minorOffset = static_cast<std::int32_t>(numerator >> 32);
            plot(xa + k, ya + yStep * minorOffset, first + k + rowStep * minorOffset);
        }
    } else {
        for (std::int32_t k = 0; k <= major; ++k, numerator += step) {
            const auto minorOffset = static_cast<std::int32_t>(numerator >> 32);
            plot(xa + minorOffset, ya + yStep * k, first + rowStep * k + minorOffset);
        }
    }
}

// Draws the line from (x1, y1) to (x2, y2), which may lie anywhere in the
// 32-bit range, clipped to the screen. Only on-screen pixels are set, and the
// same two ends in the same order always set the same pixels, so drawing a
// line again in colour 0 erases it exactly.
template <class PixelSink>
void drawLine(PixelSink& sink, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::uint8_t colour) {
    if (const std::optional<OnScreenLine> line = clipLine(x1, y1, x2, y2)) {
        rasteriseOnScreenLine(sink, *line, colour);
    }
}

}  // namespace orvanth
