#pragma once

#include <cstdint>
#include <utility>

#include "render/LineClipping.h"

namespace orvanth {

// Sets the pixels of a line that lies wholly on the screen, always stepping
// toward larger x. Along the major axis, the pixel at step k sits
// floor(k * minor / major + 3/4) along the minor axis: the minor step comes as
// soon as the ideal line is a quarter past the current row or column. Both end
// points are set, the last being exactly the far end.
template <class PixelSink>
void rasteriseOnScreenLine(PixelSink& sink, std::int32_t xa, std::int32_t ya, std::int32_t xb,
                           std::int32_t yb, std::uint8_t colour) {
    if (xa > xb) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    const std::int32_t adx = xb - xa;
    const std::int32_t ady = yb >= ya ? yb - ya : ya - yb;
    const std::int32_t yStep = yb >= ya ? 1 : -1;

    if (ady == 0) {
        for (std::int32_t x = xa; x <= xb; ++x) {
            sink.setPixel(x, ya, colour);
        }
        return;
    }
    if (adx == 0) {
        for (std::int32_t i = 0, y = ya; i <= ady; ++i, y += yStep) {
            sink.setPixel(xa, y, colour);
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
    const std::uint64_t denominator = 4 * static_cast<std::uint64_t>(major);
    const std::uint64_t reciprocal = ((std::uint64_t{1} << 32) + denominator - 1) / denominator;
    const std::uint64_t step = 4 * static_cast<std::uint64_t>(minor) * reciprocal;
    std::uint64_t numerator = 3 * static_cast<std::uint64_t>(major) * reciprocal;
    if (xMajor) {
        for (std::int32_t x = xa; x <= xb; ++x, numerator += step) {
            const auto offset = static_cast<std::int32_t>(numerator >> 32);
            sink.setPixel(x, ya + yStep * offset, colour);
        }
    } else {
        for (std::int32_t k = 0, y = ya; k <= major; ++k, y += yStep, numerator += step) {
            sink.setPixel(xa + static_cast<std::int32_t>(numerator >> 32), y, colour);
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
    const ClippedLine line = clipLine(x1, y1, x2, y2);
    if (line.visible) {
        rasteriseOnScreenLine(sink, line.xa, line.ya, line.xb, line.yb, colour);
    }
}

}  // namespace orvanth
