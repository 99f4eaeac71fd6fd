/*
 * Works out window sizes from the 4:3 unit and the usable desktop, never going below one unit,
 * even where the desktop is smaller.
 */
#include "picture/WindowLayout.h"

#include <algorithm>

namespace orvanth {

namespace {

// The largest whole multiple of the unit within `room`, at least one unit.
int largestMultipleWithin(PixelSize room) {
    return std::max(1, std::min(room.width / WindowLayout::UNIT.width,
                                room.height / WindowLayout::UNIT.height));
}

}  // namespace

PixelSize WindowLayout::initialWindowSize(PixelSize usableDesktop) {
    // A usable 1920 x 1040 gives 1728 x 936, which holds 5 units across but 3 down, so the window
    // is 960 x 720.
    return scaledWindowSize(
        largestMultipleWithin({usableDesktop.width * COMFORTABLE_PERCENT / 100,
                               usableDesktop.height * COMFORTABLE_PERCENT / 100}));
}

PixelSize WindowLayout::scaledWindowSize(int scale) {
    return {UNIT.width * scale, UNIT.height * scale};
}

PixelSize WindowLayout::fittedWindowSize(PixelSize asked, PictureScaling scaling,
                                         PixelSize usableDesktop) {
    if (asked.width <= usableDesktop.width && asked.height <= usableDesktop.height) {
        return asked;
    }
    if (scaling == PictureScaling::Integer) {
        return scaledWindowSize(largestMultipleWithin(usableDesktop));
    }
    // Only the rectangle's size is used, not its position. Unlike the first size, this may take
    // the whole usable desktop.
    const PixelRect largest = PictureFit::letterbox(usableDesktop);
    return {std::max(UNIT.width, largest.width), std::max(UNIT.height, largest.height)};
}

}  // namespace orvanth
