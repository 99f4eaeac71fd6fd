/*
 * Gathers each target row through a table of source columns, which is kept until either width
 * changes. scalePart walks the part from top to bottom and asks sourceIndex for each row's source;
 * a row that shows the same source row as the one above is copied from the target pixels just
 * written.
 */
#include "picture/NearestScaler.h"

#include <cstring>

namespace orvanth {

int NearestScaler::sourceIndex(int target, int targetLength, int sourceLength) {
    // The centre of target pixel t lies at (t + 1/2) * source / target.
    const auto centre = (2 * static_cast<std::int64_t>(target) + 1) * sourceLength;
    // Doubling both sides keeps the half pixel in whole numbers: 5 target pixels from 3 source
    // pixels take 0, 0, 1, 2, 2. For a target below targetLength the result stays below
    // sourceLength.
    return static_cast<int>(centre / (2 * static_cast<std::int64_t>(targetLength)));
}

void NearestScaler::scalePart(std::span<const std::uint32_t> source, PixelSize sourceSize,
                              std::uint32_t* target, PixelSize targetSize, int targetPitch,
                              const PixelRect& part) {
    if (targetSize.width <= 0 || targetSize.height <= 0 || part.width <= 0 || part.height <= 0) {
        return;
    }
    const PixelSize tableKey{targetSize.width, sourceSize.width};
    // Heights are not in the key, as rows are worked out afresh below; the table spans the whole
    // target width, so another part can reuse it.
    if (!(tableFor_ == tableKey)) {
        columnOf_.resize(static_cast<std::size_t>(targetSize.width));
        for (int x = 0; x < targetSize.width; ++x) {
            columnOf_[static_cast<std::size_t>(x)] =
                sourceIndex(x, targetSize.width, sourceSize.width);
        }
        tableFor_ = tableKey;
    }
    int widenedRow = -1;
    const std::uint32_t* widened = nullptr;
    for (int y = part.y; y < part.y + part.height; ++y) {
        std::uint32_t* line = target + static_cast<std::ptrdiff_t>(y) * targetPitch + part.x;
        const int row = sourceIndex(y, targetSize.height, sourceSize.height);
        if (row == widenedRow) {
            std::memcpy(line, widened, static_cast<std::size_t>(part.width) * 4);
            continue;
        }
        const std::uint32_t* sourceLine =
            source.data() + static_cast<std::ptrdiff_t>(row) * sourceSize.width;
        const int* columns = columnOf_.data() + part.x;
        for (int x = 0; x < part.width; ++x) {
            line[x] = sourceLine[columns[x]];
        }
        widenedRow = row;
        widened = line;
    }
}

}  // namespace orvanth
