// Scaling only the changed part of a picture into the window gives the same
// window as scaling the whole new picture, for both scalers, whole and
// fractional factors, up and down.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "picture/ChangedArea.h"
#include "picture/NearestScaler.h"
#include "picture/SharpScaler.h"

namespace {

using orvanth::changedWindowArea;
using orvanth::NearestScaler;
using orvanth::PictureRect;
using orvanth::PixelRect;
using orvanth::PixelSize;
using orvanth::SharpScaler;

// Compares two ways of reaching the same window: one window is kept and patched after each random
// change to the picture, the other is scaled whole from the changed picture. changedWindowArea
// turns the changed source rectangle into the window rectangle that scalePart redraws. The patched
// window carries over from round to round, so each part is drawn over the results of earlier ones.
struct Case {
    PixelSize source;
    PixelSize target;
};

constexpr Case CASES[] = {
    {{320, 200}, {960, 720}},    // the first window
    {{320, 200}, {1920, 1440}},  // a large one
    {{320, 200}, {1000, 750}},   // factors that are not whole
    {{720, 400}, {960, 720}},    // the text mode
    {{720, 400}, {640, 480}},    // the text mode scaled down
    {{7, 5}, {13, 11}},          // odd sizes
};

template <typename Scaler>
void checkParts(const char* name) {
    // The fixed seed makes a failure repeatable and gives both scalers the same pictures and
    // changes.
    std::mt19937 random(16);
    for (const Case& c : CASES) {
        std::vector<std::uint32_t> picture(static_cast<std::size_t>(c.source.width) *
                                           c.source.height);
        for (std::uint32_t& p : picture) {
            p = random() & 0xFFFFFF;
        }
        // Rows lie five pixels further apart than they are wide, so code that steps by width
        // instead of pitch goes wrong from the second row on.
        const int pitch = c.target.width + 5;
        std::vector<std::uint32_t> window(static_cast<std::size_t>(pitch) * c.target.height);
        Scaler scaler;
        scaler.scale(picture, c.source, window.data(), c.target, pitch);
        for (int round = 0; round < 10; ++round) {
            const int x = static_cast<int>(random() % c.source.width);
            const int y = static_cast<int>(random() % c.source.height);
            // The size is at least 1 and stops at the picture's edge: with x = 319 of 320 the
            // remainder is taken by 1, so the width is 1.
            const PictureRect part{x, y, 1 + static_cast<int>(random() % (c.source.width - x)),
                                   1 + static_cast<int>(random() % (c.source.height - y))};
            for (int py = part.y; py < part.bottom(); ++py) {
                for (int px = part.x; px < part.right(); ++px) {
                    picture[static_cast<std::size_t>(py) * c.source.width + px] =
                        random() & 0xFFFFFF;
                }
            }
            const PixelRect changed =
                changedWindowArea(part, c.source, {0, 0, c.target.width, c.target.height});
            // Checked before drawing, because scalePart gets a bare pointer and a rectangle
            // outside the target could write beyond the vector.
            ASSERT_TRUE(changed.x >= 0 && changed.y >= 0 &&
                        changed.x + changed.width <= c.target.width &&
                        changed.y + changed.height <= c.target.height);
            scaler.scalePart(picture, c.source, window.data(), c.target, pitch, changed);

            std::vector<std::uint32_t> expected(window.size());
            // A new scaler has nothing left over from earlier rounds, so the expected window
            // depends on the current picture alone.
            Scaler fresh;
            fresh.scale(picture, c.source, expected.data(), c.target, pitch);
            // Looks at the whole target, not just the changed rectangle, so an area computed too
            // small shows up as stale pixels outside it.
            for (int ty = 0; ty < c.target.height; ++ty) {
                for (int tx = 0; tx < c.target.width; ++tx) {
                    const std::size_t i = static_cast<std::size_t>(ty) * pitch + tx;
                    ASSERT_EQ(window[i], expected[i])
                        << name << " " << c.source.width << "x" << c.source.height << " to "
                        << c.target.width << "x" << c.target.height << ", round " << round
                        << ", at " << tx << ", " << ty;
                }
            }
        }
    }
}

TEST(ChangedWindowArea, ScalingThePartEqualsScalingTheWhole) {
    // A failed ASSERT inside checkParts returns only from that call, so the sharp scaler is still
    // checked when the nearest one fails.
    checkParts<NearestScaler>("nearest");
    checkParts<SharpScaler>("sharp");
}

}  // namespace
