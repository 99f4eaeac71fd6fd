/*
 * Sorts target rows by the sharp scaler's own taps and mixes those that straddle two source rows,
 * at the source's width. layOut must come before blend, which relies on the taps and the source
 * size it stores.
 */
#include "picture/SharpRows.h"

#include <algorithm>

namespace orvanth {

bool SharpRows::apply(PixelSize sourceSize, PixelSize targetSize) {
    // The width test comes first, so the remainder never divides by zero. From 320 columns, 960
    // passes, while 1000 leaves 40 over and fails.
    return sourceSize.width > 0 && sourceSize.height > 0 && targetSize.height > 0 &&
           targetSize.width >= sourceSize.width && targetSize.width % sourceSize.width == 0;
}

void SharpRows::layOut(PixelSize sourceSize, PixelSize targetSize) {
    taps_.resize(static_cast<std::size_t>(targetSize.height));
    for (int y = 0; y < targetSize.height; ++y) {
        taps_[static_cast<std::size_t>(y)] =
            SharpScaler::tapOf(y, targetSize.height, sourceSize.height);
    }
    sourceSize_ = sourceSize;
}

void SharpRows::blend(std::span<const std::uint32_t> source, int x, int width, int first, int end,
                      std::uint32_t* rows) const {
    const int pitch = sourceSize_.width;
    const int lastRow = sourceSize_.height - 1;
    for (int y = first; y < end; ++y) {
        const SharpScaler::Tap tap = taps_[static_cast<std::size_t>(y)];
        if (tap.nextWeight == 0) {
            continue;
        }
        const std::uint32_t* p = source.data() + static_cast<std::ptrdiff_t>(tap.first) * pitch + x;
        // The clamp keeps the second row inside the picture when the first is its last.
        const std::uint32_t* q =
            source.data() + static_cast<std::ptrdiff_t>(std::min(tap.first + 1, lastRow)) * pitch +
            x;
        SharpScaler::blendRows(p, q, tap.nextWeight,
                               rows + static_cast<std::ptrdiff_t>(y) * pitch + x, width);
    }
}

}  // namespace orvanth
