#include "picture/PictureFit.h"

#include <algorithm>
#include <cstdint>

#include "pc/MonitorAspect.h"

namespace orvanth {

namespace {

// How far a size's shape is from 4:3: the ratio, at least 1, of the larger
// to the smaller of 3 x its width and 4 x its height. It orders shapes as
// the distance of their ratios' logarithms from 4:3's would, in whole
// numbers, so that shapes come out as near exactly when they are.
struct ShapeDistance {
    std::int64_t larger = 1;
    std::int64_t smaller = 1;

    static ShapeDistance of(PixelSize size) {
        const std::int64_t across = std::int64_t{MONITOR_ASPECT_HEIGHT} * size.width;
        const std::int64_t down = std::int64_t{MONITOR_ASPECT_WIDTH} * size.height;
        return {std::max(across, down), std::min(across, down)};
    }
    bool nearerThan(const ShapeDistance& other) const {
        return larger * other.smaller < other.larger * smaller;
    }
    bool asNearAs(const ShapeDistance& other) const {
        return larger * other.smaller == other.larger * smaller;
    }
};

}  // namespace

PixelRect PictureFit::letterbox(PixelSize output) {
    if (output.width <= 0 || output.height <= 0) {
        return {};
    }
    const int width =
        std::min(output.width, output.height * MONITOR_ASPECT_WIDTH / MONITOR_ASPECT_HEIGHT);
    const int height =
        std::min(output.height, output.width * MONITOR_ASPECT_HEIGHT / MONITOR_ASPECT_WIDTH);
    return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

PixelRect PictureFit::pictureArea(PictureScaling scaling, PixelSize output, PixelSize source) {
    if (scaling != PictureScaling::Integer || source.width <= 0 || source.height <= 0) {
        return letterbox(output);
    }
    PixelSize best;
    ShapeDistance bestDistance;
    for (int across = 1; across * source.width <= output.width; ++across) {
        for (int down = 1; down * source.height <= output.height; ++down) {
            const PixelSize size{across * source.width, down * source.height};
            const ShapeDistance distance = ShapeDistance::of(size);
            const bool nearer = best.width == 0 || distance.nearerThan(bestDistance);
            const bool asNearAndLarger =
                distance.asNearAs(bestDistance) &&
                std::int64_t{size.width} * size.height > std::int64_t{best.width} * best.height;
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
