/*
 * Works out sizes and places for the picture from plain numbers, without touching a window.
 * pictureArea() looks for whole factors in the integer scaling and falls back on letterbox() in
 * the other cases.
 */
#include "hosts/window/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace orvanth {

PixelSize WindowLayout::initialWindowSize(PixelSize usableDesktop) {
    const int roomWidth = usableDesktop.width * COMFORTABLE_PERCENT / 100;
    const int roomHeight = usableDesktop.height * COMFORTABLE_PERCENT / 100;
    // On a 1920 x 1080 desktop the room is 1728 x 972, which holds 5 units across and 4 down, so
    // the window is 1280 x 960.
    const int multiple = std::max(1, std::min(roomWidth / UNIT.width, roomHeight / UNIT.height));
    return {UNIT.width * multiple, UNIT.height * multiple};
}

PixelRect WindowLayout::letterbox(PixelSize output) {
    if (output.width <= 0 || output.height <= 0) {
        return {};
    }
    // One side keeps the output's full length and the other is cut to the aspect: 1920 x 1080
    // gives 1440 x 1080 at x 240.
    const int width =
        std::min(output.width, output.height * MONITOR_ASPECT_WIDTH / MONITOR_ASPECT_HEIGHT);
    const int height =
        std::min(output.height, output.width * MONITOR_ASPECT_HEIGHT / MONITOR_ASPECT_WIDTH);
    return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

PixelRect WindowLayout::pictureArea(PictureScaling scaling, PixelSize output, PixelSize source) {
    if (scaling != PictureScaling::Integer || source.width <= 0 || source.height <= 0) {
        return letterbox(output);
    }
    const double fourByThree = static_cast<double>(MONITOR_ASPECT_WIDTH) / MONITOR_ASPECT_HEIGHT;
    PixelSize best;
    double bestDistance = 0;
    for (int across = 1; across * source.width <= output.width; ++across) {
        for (int down = 1; down * source.height <= output.height; ++down) {
            const PixelSize size{across * source.width, down * source.height};
            // The logarithm makes a shape too wide by some ratio as far off as one too narrow by
            // it. A 320 x 200 source in 1920 x 1080 gets factors 4 and 5: 1280 x 1000, at 320, 40.
            const double distance =
                std::abs(std::log(static_cast<double>(size.width) / size.height / fourByThree));
            const bool nearer = best.width == 0 || distance < bestDistance - 1e-9;
            // Pairs such as 1 x 1 and 2 x 2 have the same shape; the tolerance keeps rounding from
            // deciding between them.
            const bool asNearAndLarger = std::abs(distance - bestDistance) <= 1e-9 &&
                                         static_cast<long>(size.width) * size.height >
                                             static_cast<long>(best.width) * best.height;
            if (nearer || asNearAndLarger) {
                best = size;
                bestDistance = distance;
            }
        }
    }
    if (best.width == 0) {
        return letterbox(output);
    }
    return {(output.width - best.width) / 2, (output.height - best.height) / 2, best.width,
            best.height};
}

}  // namespace orvanth
