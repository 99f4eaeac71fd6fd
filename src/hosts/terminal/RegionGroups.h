#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pc/ChangedRegions.h"

namespace orvanth {

// The changed rectangles regrouped for a terminal's picture protocol. The
// screen's changes come in many thin rectangles, fitted to a sloping line
// for the window, which copies each pixel of them many times over; a
// terminal pays instead for each picture it is sent (a command, compressed
// data's frame, colour registers), so fewer, larger pieces cost it less, up
// to the point where the pixels they take in for nothing cost more.
class RegionGroups {
public:
    static constexpr int CAPACITY = ChangedRegions::CAPACITY;

    // Takes `rects`, each first passed through `widen`, and joins any two
    // whose joint bounding box covers at most `slackPixels` more than the
    // two of them (their overlap counted twice, as it is sent twice), until
    // no two join.
    template <typename Widen>
    std::span<const PictureRect> group(std::span<const PictureRect> rects, std::int64_t slackPixels,
                                       Widen widen) {
        count_ = 0;
        for (const PictureRect& rect : rects) {
            if (count_ < CAPACITY) {
                rects_[static_cast<std::size_t>(count_++)] = widen(rect);
            }
        }
        join(slackPixels);
        return {rects_.data(), static_cast<std::size_t>(count_)};
    }

private:
    void join(std::int64_t slackPixels);

    std::array<PictureRect, CAPACITY> rects_{};
    int count_ = 0;
};

}  // namespace orvanth
