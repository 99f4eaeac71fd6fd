#include "picture/SharpScaler.h"

#include <algorithm>
#include <cstring>

#include "picture/NearestScaler.h"
#include "picture/TargetClones.h"

namespace orvanth {

namespace {

constexpr int FULL_WEIGHT = 256;
// Room after a widened row for the last store of four columns.
constexpr std::size_t WIDENED_SLACK = 3;

}  // namespace

SharpScaler::Tap SharpScaler::tapOf(int target, int targetLength, int sourceLength) {
    if (targetLength < sourceLength) {
        return {NearestScaler::sourceIndex(target, targetLength, sourceLength), 0};
    }
    // Target pixel t covers [t S, (t + 1) S) in units of 1 / T source pixels,
    // at most one source pixel wide, so it meets at most two.
    const std::int64_t left = static_cast<std::int64_t>(target) * sourceLength;
    const std::int64_t right = left + sourceLength;
    const std::int64_t first = left / targetLength;
    const std::int64_t boundary = (first + 1) * targetLength;
    if (right <= boundary) {
        return {static_cast<int>(first), 0};
    }
    const std::int64_t weight =
        ((right - boundary) * FULL_WEIGHT + sourceLength / 2) / sourceLength;
    if (weight >= FULL_WEIGHT) {
        return {static_cast<int>(first) + 1, 0};
    }
    return {static_cast<int>(first), static_cast<int>(weight)};
}

std::uint32_t SharpScaler::blend(std::uint32_t p, std::uint32_t q, int weight) {
    const auto w = static_cast<std::uint32_t>(weight);
    const std::uint32_t keep = FULL_WEIGHT - w;
    const std::uint32_t redBlue =
        (((p & 0xFF00FFu) * keep + (q & 0xFF00FFu) * w + 0x800080u) >> 8) & 0xFF00FFu;
    const std::uint32_t green =
        (((p & 0x00FF00u) * keep + (q & 0x00FF00u) * w + 0x008000u) >> 8) & 0x00FF00u;
    return redBlue | green;
}

// out[x] := blend(p[x], q[x], weight) for a whole row, in one pass, each
// pixel as blend() works it (red and blue together, green apart), which the
// compiler takes eight pixels at a time where the processor has AVX2 (chosen
// when the program starts), four elsewhere. The rows never overlap.
ORVANTH_ALSO_FOR_AVX2 void SharpScaler::blendRows(const std::uint32_t* __restrict p,
                                                  const std::uint32_t* __restrict q, int weight,
                                                  std::uint32_t* __restrict out, int count) {
    const auto w = static_cast<std::uint32_t>(weight);
    const std::uint32_t keep = FULL_WEIGHT - w;
    for (int x = 0; x < count; ++x) {
        const std::uint32_t a = p[x];
        const std::uint32_t b = q[x];
        const std::uint32_t redBlue =
            (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * w + 0x800080u) >> 8) & 0xFF00FFu;
        const std::uint32_t green =
            (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * w + 0x008000u) >> 8) & 0x00FF00u;
        out[x] = redBlue | green;
    }
}

void SharpScaler::makeTables(PixelSize sourceSize, PixelSize targetSize) {
    columns_.resize(static_cast<std::size_t>(targetSize.width));
    for (int x = 0; x < targetSize.width; ++x) {
        columns_[static_cast<std::size_t>(x)] = tapOf(x, targetSize.width, sourceSize.width);
    }
    // runStarts_[c]: the first column whose first pixel is c or after it.
    runStarts_.assign(static_cast<std::size_t>(sourceSize.width) + 1, targetSize.width);
    for (int x = targetSize.width - 1; x >= 0; --x) {
        for (int c = columns_[static_cast<std::size_t>(x)].first; c >= 0; --c) {
            if (runStarts_[static_cast<std::size_t>(c)] <= x) {
                break;
            }
            runStarts_[static_cast<std::size_t>(c)] = x;
        }
    }
    blendedColumns_.clear();
    for (int x = 0; x < targetSize.width; ++x) {
        if (columns_[static_cast<std::size_t>(x)].nextWeight != 0) {
            blendedColumns_.push_back(x);
        }
    }
    rows_.resize(static_cast<std::size_t>(targetSize.height));
    for (int y = 0; y < targetSize.height; ++y) {
        rows_[static_cast<std::size_t>(y)] = tapOf(y, targetSize.height, sourceSize.height);
    }
    for (int slot = 0; slot < 2; ++slot) {
        widened_[slot].resize(static_cast<std::size_t>(targetSize.width) + WIDENED_SLACK);
    }
    tablesSource_ = sourceSize;
    tablesTarget_ = targetSize;
}

const std::uint32_t* SharpScaler::widenedRow(std::span<const std::uint32_t> source, int row,
                                             int slot, int first, int count) {
    std::uint32_t* out = widened_[slot].data();
    const std::uint32_t* line =
        source.data() + static_cast<std::ptrdiff_t>(row) * tablesSource_.width;
    // Every column its first pixel: source pixel c fills the run of columns
    // runStarts_[c]..runStarts_[c + 1] - 1, four columns to a store (the
    // last store of a run may reach into the next run, which overwrites it,
    // or into the slack after the row). Then the few blended columns are
    // mixed with the pixel after their first.
    const int end = first + count;
    const int* runStarts = runStarts_.data();
    const int lastSource = columns_[static_cast<std::size_t>(end - 1)].first;
    for (int c = columns_[static_cast<std::size_t>(first)].first; c <= lastSource; ++c) {
        const std::uint32_t pixel = line[c];
        const std::uint32_t four[4] = {pixel, pixel, pixel, pixel};
        const int runEnd = std::min(runStarts[c + 1], end) - first;
        for (int t = std::max(runStarts[c], first) - first; t < runEnd; t += 4) {
            std::memcpy(out + t, four, sizeof four);
        }
    }
    const int lastColumn = tablesSource_.width - 1;
    const auto from = std::lower_bound(blendedColumns_.begin(), blendedColumns_.end(), first);
    for (auto column = from; column != blendedColumns_.end() && *column < first + count; ++column) {
        const Tap tap = columns_[static_cast<std::size_t>(*column)];
        out[*column - first] =
            blend(line[tap.first], line[std::min(tap.first + 1, lastColumn)], tap.nextWeight);
    }
    widenedFrom_[slot] = row;
    return out;
}

void SharpScaler::scalePart(std::span<const std::uint32_t> source, PixelSize sourceSize,
                            std::uint32_t* target, PixelSize targetSize, int targetPitch,
                            const PixelRect& part) {
    if (scalesNothing(sourceSize, targetSize, part)) {
        return;
    }
    if (!(tablesSource_ == sourceSize) || !(tablesTarget_ == targetSize)) {
        makeTables(sourceSize, targetSize);
    }
    // The widened rows are made again for every picture: the pixels changed.
    widenedFrom_[0] = widenedFrom_[1] = -1;
    const int lastRow = sourceSize.height - 1;
    const std::size_t rowBytes = static_cast<std::size_t>(part.width) * sizeof(std::uint32_t);
    for (int y = part.y; y < part.y + part.height; ++y) {
        std::uint32_t* line = target + static_cast<std::ptrdiff_t>(y) * targetPitch + part.x;
        const Tap tap = rows_[static_cast<std::size_t>(y)];
        // Rows come in order, so the two buffers take turns by row parity.
        const int firstSlot = tap.first & 1;
        const std::uint32_t* first =
            widenedFrom_[firstSlot] == tap.first
                ? widened_[firstSlot].data()
                : widenedRow(source, tap.first, firstSlot, part.x, part.width);
        if (tap.nextWeight == 0) {
            std::memcpy(line, first, rowBytes);
            continue;
        }
        const int nextRow = std::min(tap.first + 1, lastRow);
        const int nextSlot = nextRow & 1;
        const std::uint32_t* next = widenedFrom_[nextSlot] == nextRow
                                        ? widened_[nextSlot].data()
                                        : widenedRow(source, nextRow, nextSlot, part.x, part.width);
        if (nextRow == tap.first) {
            std::memcpy(line, first, rowBytes);
            continue;
        }
        blendRows(first, next, tap.nextWeight, line, part.width);
    }
}

}  // namespace orvanth
