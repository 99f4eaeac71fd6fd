#include "pc/ChangedRegions.h"

#include <algorithm>
#include <cstdint>

namespace orvanth {

namespace {

// What one rectangle more costs the display, in pixels more.
constexpr std::int64_t MERGE_SLACK_PIXELS = 32;

PictureRect unionOf(const PictureRect& a, const PictureRect& b) {
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

std::int64_t areaOf(const PictureRect& r) { return static_cast<std::int64_t>(r.width) * r.height; }

// A joint rectangle is worth it while it covers little more than the two it
// replaces: fewer, larger pieces cost the display less than many small ones,
// up to a point.
bool worthMerging(const PictureRect& a, const PictureRect& b) {
    return areaOf(unionOf(a, b)) <= areaOf(a) + areaOf(b) + MERGE_SLACK_PIXELS;
}

}  // namespace

void ChangedRegions::clear() {
    count_ = 0;
    openCount_ = 0;
    lastY_ = 0;
    whole_ = false;
}

void ChangedRegions::setWhole(int width, int height) {
    rects_[0] = {0, 0, width, height};
    count_ = 1;
    whole_ = true;
}

void ChangedRegions::add(const PictureRect& rect) {
    if (rect.empty() || whole_) {
        return;
    }
    // Changes come top to bottom, so a rectangle that ends above the new one
    // stays above every later one too and leaves the open list for good,
    // until a change comes from higher up again.
    if (rect.y < lastY_) {
        reopen(rect.y);
    } else {
        int kept = 0;
        for (int i = 0; i < openCount_; ++i) {
            const std::uint16_t index = open_[static_cast<std::size_t>(i)];
            if (rects_[index].bottom() >= rect.y) {
                open_[static_cast<std::size_t>(kept++)] = index;
            }
        }
        openCount_ = kept;
    }
    lastY_ = rect.y;
    for (int i = openCount_ - 1; i >= 0; --i) {
        PictureRect& near = rects_[open_[static_cast<std::size_t>(i)]];
        if (near.y <= rect.bottom() && worthMerging(near, rect)) {
            near = unionOf(near, rect);
            return;
        }
    }
    if (count_ < CAPACITY) {
        open_[static_cast<std::size_t>(openCount_++)] = static_cast<std::uint16_t>(count_);
        rects_[static_cast<std::size_t>(count_++)] = rect;
        return;
    }
    // Full: grow the rectangle that grows least.
    std::size_t best = 0;
    std::int64_t bestGrowth = INT64_MAX;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const std::int64_t growth = areaOf(unionOf(rects_[i], rect)) - areaOf(rects_[i]);
        if (growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    rects_[best] = unionOf(rects_[best], rect);
    reopen(rect.y);  // the grown one may reach down here now
}

void ChangedRegions::reopen(int y) {
    openCount_ = 0;
    for (int i = 0; i < count_; ++i) {
        if (rects_[static_cast<std::size_t>(i)].bottom() >= y) {
            open_[static_cast<std::size_t>(openCount_++)] = static_cast<std::uint16_t>(i);
        }
    }
}

void ChangedRegions::scale(int cellWidth, int cellHeight) {
    for (int i = 0; i < count_; ++i) {
        PictureRect& r = rects_[static_cast<std::size_t>(i)];
        r = {r.x * cellWidth, r.y * cellHeight, r.width * cellWidth, r.height * cellHeight};
    }
}

}  // namespace orvanth
