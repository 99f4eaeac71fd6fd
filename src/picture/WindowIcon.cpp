/*
 * Draws one fixed picture as pixels or as SVG text, both from the same strokes and dimensions in
 * grid units. The pixel form measures, at each pixel's centre, the distance to the lines and to
 * the square's edge, and turns each into the share of the pixel covered. Strokes blend in list
 * order over black; the square sets only the alpha. The SVG form leaves smoothing to its viewer.
 */
#include "picture/WindowIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvanth {

namespace {

struct Segment {
    float x0, y0, x1, y1;
};

// The lines of one colour, as one stroke of the drawing.
struct Stroke {
    std::uint32_t rgb;
    std::vector<Segment> segments;
};

constexpr float LINE_WIDTH = 1.6F;
constexpr float CORNER_RADIUS = 6.0F;

// The craft seen from its left and a little above: its outline, the edges
// of its lower side, and its fin.
const std::vector<Stroke>& strokes() {
    // Built on the first call and kept, so the reference stays valid. A later stroke paints over
    // an earlier one in both forms.
    static const std::vector<Stroke> STROKES = {
        {0xD03030,
         {{6, 38, 20, 26},
          {20, 26, 52, 24},
          {52, 24, 60, 34},
          {60, 34, 44, 44},
          {44, 44, 10, 44},
          {10, 44, 6, 38}}},
        {0x8A2020, {{20, 26, 24, 38}, {24, 38, 60, 34}, {24, 38, 6, 38}, {24, 38, 44, 44}}},
        {0xFF5050, {{30, 25, 34, 18}, {34, 18, 42, 24}}},
    };
    return STROKES;
}

float distanceToSegment(float x, float y, const Segment& s) {
    const float dx = s.x1 - s.x0;
    const float dy = s.y1 - s.y0;
    const float length2 = dx * dx + dy * dy;
    // Clamping to the segment's ends makes them round; a segment of length 0 takes t = 0 and
    // counts as a point, without dividing by zero.
    const float t =
        length2 > 0 ? std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / length2, 0.0F, 1.0F) : 0;
    return std::hypot(x - (s.x0 + t * dx), y - (s.y0 + t * dy));
}

// How far (x, y) lies outside the square with round corners; negative inside.
float distanceOutsideSquare(float x, float y) {
    const float half = WindowIcon::GRID / 2.0F;
    const float qx = std::abs(x - half) - (half - CORNER_RADIUS);
    const float qy = std::abs(y - half) - (half - CORNER_RADIUS);
    const float outside = std::hypot(std::max(qx, 0.0F), std::max(qy, 0.0F));
    // At a side, (0.5, 32) gives 5.5 + 0 - 6 = -0.5, inside; at a corner, (0.5, 0.5) gives about
    // 7.78 - 6 = 1.78, outside. The min term counts only where both qx and qy are negative.
    return outside + std::min(std::max(qx, qy), 0.0F) - CORNER_RADIUS;
}

// How much of a pixel `pixelSize` wide an edge at signed distance
// `distance` (negative inside) covers.
float coverage(float distance, float pixelSize) {
    return std::clamp(0.5F - distance / pixelSize, 0.0F, 1.0F);
}

std::uint32_t component(std::uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

}  // namespace

std::vector<std::uint32_t> WindowIcon::pixels(int size) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const float pixelSize = static_cast<float>(GRID) / static_cast<float>(size);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const float x = (static_cast<float>(column) + 0.5F) * pixelSize;
            const float y = (static_cast<float>(row) + 0.5F) * pixelSize;
            float colour[3] = {0, 0, 0};
            for (const Stroke& stroke : strokes()) {
                // Only the stroke's nearest segment counts, so a pixel where two segments meet is
                // not blended twice.
                float nearest = WindowIcon::GRID;
                for (const Segment& segment : stroke.segments) {
                    nearest = std::min(nearest, distanceToSegment(x, y, segment));
                }
                // At size 64 a line covers a pixel fully up to 0.3 units from its middle and not
                // at all from 1.3; at size 16 even a pixel centred on it gets only 0.5 + 0.8 / 4 =
                // 0.7.
                const float cover = coverage(nearest - LINE_WIDTH / 2, pixelSize);
                for (int c = 0; c < 3; ++c) {
                    const auto value = static_cast<float>(component(stroke.rgb, 16 - 8 * c));
                    colour[c] += (value - colour[c]) * cover;
                }
            }
            const float alpha = coverage(distanceOutsideSquare(x, y), pixelSize);
            auto byte = [](float value) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0F, 255.0F)));
            };
            // The colour is not multiplied by alpha.
            out[static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                static_cast<std::size_t>(column)] = byte(alpha * 255) << 24 |
                                                    byte(colour[0]) << 16 | byte(colour[1]) << 8 |
                                                    byte(colour[2]);
        }
    }
    return out;
}

std::string WindowIcon::svg() {
    // The header fills about 220 characters; snprintf would cut a longer one short.
    char text[256];
    std::snprintf(text, sizeof text,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                  "viewBox=\"0 0 %d %d\">\n"
                  "  <rect width=\"%d\" height=\"%d\" rx=\"%g\" fill=\"#000\"/>\n"
                  "  <g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\" "
                  "stroke-width=\"%g\">\n",
                  GRID, GRID, GRID, GRID, GRID, GRID, static_cast<double>(CORNER_RADIUS),
                  static_cast<double>(LINE_WIDTH));
    std::string out = text;
    for (const Stroke& stroke : strokes()) {
        out += "    <path d=\"";
        for (const Segment& s : stroke.segments) {
            // Each segment opens its own subpath, so round caps, not joins, close the corners,
            // matching the pixels' rounded ends.
            std::snprintf(text, sizeof text, "%sM%g %g L%g %g",
                          &s == &stroke.segments[0] ? "" : " ", static_cast<double>(s.x0),
                          static_cast<double>(s.y0), static_cast<double>(s.x1),
                          static_cast<double>(s.y1));
            out += text;
        }
        std::snprintf(text, sizeof text, "\" stroke=\"#%06X\"/>\n", stroke.rgb);
        out += text;
    }
    out += "  </g>\n</svg>\n";
    return out;
}

}  // namespace orvanth
