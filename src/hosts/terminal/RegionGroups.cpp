/*
 * Merges rectangles in place, pair by pair, whenever the joint bounding box adds little enough
 * area. Passes repeat until one joins nothing, since a box that has grown may now suit one refused
 * earlier.
 */
#include "hosts/terminal/RegionGroups.h"

#include <algorithm>

namespace orvanth {

namespace {

PictureRect unionOf(const PictureRect& a, const PictureRect& b) {
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

std::int64_t areaOf(const PictureRect& r) { return std::int64_t{r.width} * r.height; }

}  // namespace

void RegionGroups::join(std::int64_t slackPixels) {
    bool joined = true;
    while (joined) {
        joined = false;
        for (int i = 0; i < count_; ++i) {
            PictureRect& kept = rects_[static_cast<std::size_t>(i)];
            for (int j = i + 1; j < count_;) {
                const PictureRect& other = rects_[static_cast<std::size_t>(j)];
                const PictureRect both = unionOf(kept, other);
                // Two 10 x 10 boxes with a gap of 2 between them have a joint box of 220, so they
                // join from a slack of 20.
                if (areaOf(both) <= areaOf(kept) + areaOf(other) + slackPixels) {
                    kept = both;
                    // The last one takes the place of the one joined.
                    rects_[static_cast<std::size_t>(j)] =
                        rects_[static_cast<std::size_t>(--count_)];
                    joined = true;
                } else {
                    ++j;
                }
            }
        }
    }
}

}  // namespace orvanth
