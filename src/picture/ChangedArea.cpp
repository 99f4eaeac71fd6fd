/*
 * Scales each axis of a changed picture part separately, rounding outwards, then shifts the result
 * by the area's origin.
 */
#include "picture/ChangedArea.h"

#include <cstdint>

namespace orvanth {

namespace {

// [first, end) of the target pixels that meet source pixels [from, to).
void spanOf(int from, int to, int sourceLength, int targetLength, int& first, int& end) {
    const std::int64_t t = targetLength;
    const std::int64_t s = sourceLength;
    // Rounds down here and up below, so partly covered pixels count: [1, 2) of 320 onto 800 spans
    // 2.5 to 5, giving [2, 5).
    first = static_cast<int>(from * t / s);
    end = static_cast<int>((to * t + s - 1) / s);
}

}  // namespace

PixelRect changedWindowArea(const PictureRect& part, PixelSize pictureSize, const PixelRect& area) {
    if (part.empty() || pictureSize.width <= 0 || pictureSize.height <= 0) {
        return {};
    }
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    spanOf(part.x, part.right(), pictureSize.width, area.width, x0, x1);
    spanOf(part.y, part.bottom(), pictureSize.height, area.height, y0, y1);
    return {area.x + x0, area.y + y0, x1 - x0, y1 - y0};
}

}  // namespace orvanth
