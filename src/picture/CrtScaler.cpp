#include "picture/CrtScaler.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "picture/SharpScaler.h"
#include "picture/TargetClones.h"

namespace orvanth {

namespace {

constexpr int FULL_WEIGHT = 256;
// Room after a widened row for the last store of four columns.
constexpr std::size_t WIDENED_SLACK = 3;

// The beam's profile across a scanline: its brightness, in 1/256, at a
// distance from the scanline's middle given in 1/256 of a scanline. Full in
// the middle, falling to the dark gap's level at the scanline's edges, and
// from there to nothing at 0.78 scanline from the middle: the glow a lit
// line throws into its neighbours.
constexpr int CORE = 56;    // 0.22 scanline either side fully lit
constexpr int EDGE = 100;   // 0.39: the gap's level reached
constexpr int REACH = 200;  // 0.78: the glow gone
constexpr int GAP = 20;     // the gap's level, 0.08 of full

int beamProfile(int distance) {
    if (distance <= CORE) {
        return FULL_WEIGHT;
    }
    if (distance <= EDGE) {
        return FULL_WEIGHT - (FULL_WEIGHT - GAP) * (distance - CORE) / (EDGE - CORE);
    }
    if (distance < REACH) {
        return GAP * (REACH - distance) / (REACH - EDGE);
    }
    return 0;
}

// A glow below 1 / DROPPED_GLOW of the row's own light is left out; a row
// without glow lit to FULL_LIT / 256 or more is drawn fully lit.
constexpr int DROPPED_GLOW = 32;
constexpr int FULL_LIT = 224;

// Points of a target row at which the profile is taken and averaged.
constexpr int SAMPLES = 8;

// The profile of scanline `scanline` averaged over target row `row`, where
// a scanline is `height` units and a row SCANLINES units. The beam's middle
// lies half a row above the scanline's, so that at a whole number of rows
// a scanline its gap falls on one row: at three, two lit rows and a dark one
// rather than a lit one between two half-lit.
int averagedProfile(int row, int scanline, int height) {
    constexpr std::int64_t LINES = CrtScaler::SCANLINES;
    const std::int64_t beam2 = (2 * static_cast<std::int64_t>(scanline) + 1) * height - LINES;
    int sum = 0;
    for (int i = 0; i < SAMPLES; ++i) {
        // Twice the sample's place, in the same units.
        const std::int64_t place2 = 2 * row * LINES + (2 * i + 1) * LINES / SAMPLES;
        const std::int64_t distance = std::llabs(place2 - beam2) * (FULL_WEIGHT / 2) / height;
        sum += beamProfile(static_cast<int>(std::min<std::int64_t>(distance, REACH)));
    }
    return (sum + SAMPLES / 2) / SAMPLES;
}

// The loops below work in blocks of eight pixels, which the compiler takes
// whole (thirty-two bytes at a time where the processor has AVX2, chosen
// when the program starts); a row that is not a whole number of blocks ends
// with a block that overlaps the one before it, worked again to the same
// bytes, so no row ends in a byte-by-byte tail.
constexpr int BLOCK = 8;
constexpr int BLOCK_BYTES = BLOCK * static_cast<int>(sizeof(std::uint32_t));

// Calls work(first byte) for the blocks of a row of `count` pixels, and
// tail(first byte, bytes) for a row shorter than a block.
template <typename Work, typename Tail>
inline void inBlocks(int count, Work work, Tail tail) {
    const int bytes = count * static_cast<int>(sizeof(std::uint32_t));
    if (count < BLOCK) {
        tail(0, bytes);
        return;
    }
    int at = 0;
    for (; at + BLOCK_BYTES <= bytes; at += BLOCK_BYTES) {
        work(at);
    }
    if (at < bytes) {
        work(bytes - BLOCK_BYTES);
    }
}

// out := (p * pWeight + q * qWeight + 128) / 256 byte by byte, in 16 bits
// (the weights sum to at most 256, so the sum never passes 65408). The rows
// never overlap.
ORVANTH_ALSO_FOR_AVX2 void mixRows(const std::uint32_t* __restrict p, int pWeight,
                                   const std::uint32_t* __restrict q, int qWeight,
                                   std::uint32_t* __restrict out, int count) {
    const auto* a = reinterpret_cast<const std::uint8_t*>(p);
    const auto* b = reinterpret_cast<const std::uint8_t*>(q);
    auto* mixed = reinterpret_cast<std::uint8_t*>(out);
    const auto wa = static_cast<std::uint16_t>(pWeight);
    const auto wb = static_cast<std::uint16_t>(qWeight);
    const auto mix = [&](int from, int bytes) {
        for (int i = from; i < from + bytes; ++i) {
            mixed[i] = static_cast<std::uint8_t>(
                static_cast<std::uint16_t>(a[i] * wa + b[i] * wb + 128) >> 8);
        }
    };
    inBlocks(
        count,
        [&](int from) {
            for (int i = from; i < from + BLOCK_BYTES; ++i) {
                mixed[i] = static_cast<std::uint8_t>(
                    static_cast<std::uint16_t>(a[i] * wa + b[i] * wb + 128) >> 8);
            }
        },
        mix);
}

// out := (p * weight + 128) / 256 byte by byte: a row of one scanline
// alone, between the two scanlines of one row of the graphics screen.
ORVANTH_ALSO_FOR_AVX2 void dimRow(const std::uint32_t* __restrict p, int weight,
                                  std::uint32_t* __restrict out, int count) {
    const auto* a = reinterpret_cast<const std::uint8_t*>(p);
    auto* dimmed = reinterpret_cast<std::uint8_t*>(out);
    const auto w = static_cast<std::uint16_t>(weight);
    const auto dim = [&](int from, int bytes) {
        for (int i = from; i < from + bytes; ++i) {
            dimmed[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * w + 128) >> 8);
        }
    };
    inBlocks(
        count,
        [&](int from) {
            for (int i = from; i < from + BLOCK_BYTES; ++i) {
                dimmed[i] =
                    static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * w + 128) >> 8);
            }
        },
        dim);
}

// out[x] := the pixels around widened[x] weighted 1 2 1 / 4, byte by byte
// (at most 1022 in 16 bits); widened has SPREAD pixels before its first and
// after its last.
static_assert(CrtScaler::SPREAD == 1, "the kernel reaches one pixel either side");
ORVANTH_ALSO_FOR_AVX2 void spreadAlong(const std::uint32_t* __restrict widened,
                                       std::uint32_t* __restrict out, int count) {
    constexpr int PIXEL = sizeof(std::uint32_t);
    const auto* in = reinterpret_cast<const std::uint8_t*>(widened);
    auto* spread = reinterpret_cast<std::uint8_t*>(out);
    const auto one = [&](int i) {
        const auto sum = static_cast<std::uint16_t>(in[i - PIXEL] + 2 * in[i] + in[i + PIXEL] + 2);
        spread[i] = static_cast<std::uint8_t>(sum >> 2);
    };
    inBlocks(
        count,
        [&](int from) {
            for (int i = from; i < from + BLOCK_BYTES; ++i) {
                one(i);
            }
        },
        [&](int from, int bytes) {
            for (int i = from; i < from + bytes; ++i) {
                one(i);
            }
        });
}

// Marks target index t as depending on source index s.
void reaches(std::vector<int>* reach, int s, int t) {
    const auto at = static_cast<std::size_t>(s);
    reach[0][at] = std::min(reach[0][at], t);
    reach[1][at] = std::max(reach[1][at], t + 1);
}

}  // namespace

bool CrtScaler::showsScanlines(PixelSize area) {
    return area.height >= SCANLINES * LEAST_ROWS_A_SCANLINE;
}

std::string CrtScaler::fallbackNote(PixelSize area) {
    return "the crt look draws its scanlines where the picture is at least " +
           std::to_string(SCANLINES * LEAST_ROWS_A_SCANLINE) + " pixels high (" +
           std::to_string(LEAST_ROWS_A_SCANLINE) + " a scanline); at " +
           std::to_string(area.width) + " x " + std::to_string(area.height) + " it is drawn sharp";
}

CrtScaler::RowMix CrtScaler::rowMixOf(int row, int targetHeight, int sourceHeight) {
    // In units where a scanline is targetHeight and a row SCANLINES, row
    // `row` spans [row * SCANLINES, (row + 1) * SCANLINES); its own
    // scanline is the one whose beam is nearest its middle, the other the
    // next nearest.
    const std::int64_t lines = SCANLINES;
    const std::int64_t middle2 = (2 * static_cast<std::int64_t>(row) + 1) * lines;
    const int own = static_cast<int>(std::min<std::int64_t>(
        (middle2 + lines) / (2 * static_cast<std::int64_t>(targetHeight)), SCANLINES - 1));
    const bool below = middle2 >= (2 * static_cast<std::int64_t>(own) + 1) * targetHeight - lines;
    const int other = below ? own + 1 : own - 1;
    const auto sourceRowOf = [&](int scanline) {
        return static_cast<int>(static_cast<std::int64_t>(scanline) * sourceHeight / SCANLINES);
    };
    RowMix mix{sourceRowOf(own), averagedProfile(row, own, targetHeight), sourceRowOf(own), 0};
    if (other >= 0 && other < SCANLINES) {
        const int weight =
            std::min(averagedProfile(row, other, targetHeight), FULL_WEIGHT - mix.weight);
        if (sourceRowOf(other) == mix.first) {
            mix.weight += weight;
        } else {
            mix.second = sourceRowOf(other);
            mix.secondWeight = weight;
        }
    }
    // A glow of less than a thirty-second of the row's own light cannot be
    // seen, and a row lit to seven eighths or more reads as fully lit: such
    // rows are drawn as their scanline alone, or copied as they are, which
    // spares most of a picture's rows their multiplications.
    if (mix.secondWeight * DROPPED_GLOW < mix.weight) {
        mix.secondWeight = 0;
        mix.second = mix.first;
    }
    if (mix.secondWeight == 0 && mix.weight >= FULL_LIT) {
        mix.weight = FULL_WEIGHT;
    }
    return mix;
}

void CrtScaler::makeTables(PixelSize sourceSize, PixelSize targetSize) {
    const auto across = static_cast<std::size_t>(targetSize.width);
    columnFirst_.resize(across);
    columnWeight_.resize(across);
    for (auto& reach : columnReach_) {
        reach.assign(static_cast<std::size_t>(sourceSize.width), 0);
    }
    std::fill(columnReach_[0].begin(), columnReach_[0].end(), targetSize.width);
    const int lastColumn = sourceSize.width - 1;
    for (int x = 0; x < targetSize.width; ++x) {
        const SharpScaler::Tap tap = SharpScaler::tapOf(x, targetSize.width, sourceSize.width);
        columnFirst_[static_cast<std::size_t>(x)] = tap.first;
        columnWeight_[static_cast<std::size_t>(x)] = tap.nextWeight;
        reaches(columnReach_, tap.first, x);
        if (tap.nextWeight != 0) {
            reaches(columnReach_, std::min(tap.first + 1, lastColumn), x);
        }
    }
    // runStarts_[c]: the first column whose first pixel is c or after it.
    runStarts_.assign(static_cast<std::size_t>(sourceSize.width) + 1, targetSize.width);
    for (int x = targetSize.width - 1; x >= 0; --x) {
        for (int c = columnFirst_[static_cast<std::size_t>(x)]; c >= 0; --c) {
            if (runStarts_[static_cast<std::size_t>(c)] <= x) {
                break;
            }
            runStarts_[static_cast<std::size_t>(c)] = x;
        }
    }
    blendedColumns_.clear();
    for (int x = 0; x < targetSize.width; ++x) {
        if (columnWeight_[static_cast<std::size_t>(x)] != 0) {
            blendedColumns_.push_back(x);
        }
    }
    // A source pixel that no column takes (a picture narrower than the
    // source) reaches an empty run where it would lie, so the reaches stay
    // in order.
    for (int c = 0; c < sourceSize.width; ++c) {
        const auto at = static_cast<std::size_t>(c);
        if (columnReach_[0][at] >= columnReach_[1][at]) {
            columnReach_[0][at] = columnReach_[1][at] = c > 0 ? columnReach_[1][at - 1] : 0;
        }
    }
    rows_.resize(static_cast<std::size_t>(targetSize.height));
    for (auto& reach : rowReach_) {
        reach.assign(static_cast<std::size_t>(sourceSize.height), 0);
    }
    std::fill(rowReach_[0].begin(), rowReach_[0].end(), targetSize.height);
    for (int y = 0; y < targetSize.height; ++y) {
        const RowMix mix = rowMixOf(y, targetSize.height, sourceSize.height);
        rows_[static_cast<std::size_t>(y)] = mix;
        reaches(rowReach_, mix.first, y);
        if (mix.secondWeight != 0) {
            reaches(rowReach_, mix.second, y);
        }
    }
    widened_.assign(across + 2 * SPREAD + WIDENED_SLACK, 0);
    for (auto& row : spread_) {
        row.resize(across);
    }
    tablesSource_ = sourceSize;
    tablesTarget_ = targetSize;
}

void CrtScaler::spreadRow(std::span<const std::uint32_t> source, int row, int slot, int first,
                          int count) {
    const std::uint32_t* line =
        source.data() + static_cast<std::ptrdiff_t>(row) * tablesSource_.width;
    const int lastColumn = tablesSource_.width - 1;
    const int end = first + count;
    std::uint32_t* out = spread_[slot].data();
    spreadFrom_[slot] = row;
    litSpan_[slot] = {0, 0};
    // A wireframe's rows are mostly black: only the columns that the lit
    // source pixels reach are widened and spread, the rest is black.
    const int sourceFrom = columnFirst_[static_cast<std::size_t>(std::max(0, first - SPREAD))];
    const int sourceTo = std::min(
        columnFirst_[static_cast<std::size_t>(std::min(tablesTarget_.width, end + SPREAD) - 1)] + 2,
        tablesSource_.width);
    int lit = sourceFrom;
    while (lit < sourceTo && (line[lit] & 0x00FFFFFFu) == 0) {
        ++lit;
    }
    if (lit == sourceTo) {
        std::memset(out, 0, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    }
    int lastLit = sourceTo - 1;
    while ((line[lastLit] & 0x00FFFFFFu) == 0) {
        --lastLit;
    }
    // The reaches grow with the column, so the first and the last lit
    // pixel bound the columns that all of them reach.
    int from = columnReach_[0][static_cast<std::size_t>(lit)] - SPREAD;
    int to = columnReach_[1][static_cast<std::size_t>(lastLit)] + SPREAD;
    from = std::max(from, first);
    to = std::min(to, end);
    if (from >= to) {
        std::memset(out, 0, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    }
    // widened_[SPREAD + x] holds column x; beyond the picture it stays
    // black. Source pixel c fills the run of columns runStarts_[c] ..
    // runStarts_[c + 1] - 1, four columns to a store (the last store of a
    // run may reach into the next run, which overwrites it, or into the
    // slack after the row); then the few blended columns are mixed.
    std::uint32_t* widened = widened_.data() + SPREAD;
    const int widenFrom = std::max(0, from - SPREAD);
    const int widenTo = std::min(tablesTarget_.width, to + SPREAD);
    const int* runStarts = runStarts_.data();
    const int lastSource = columnFirst_[static_cast<std::size_t>(widenTo - 1)];
    for (int c = columnFirst_[static_cast<std::size_t>(widenFrom)]; c <= lastSource; ++c) {
        const std::uint32_t pixel = line[c] & 0x00FFFFFFu;
        const std::uint32_t four[4] = {pixel, pixel, pixel, pixel};
        const int runEnd = std::min(runStarts[c + 1], widenTo);
        for (int x = std::max(runStarts[c], widenFrom); x < runEnd; x += 4) {
            std::memcpy(widened + x, four, sizeof four);
        }
    }
    const auto blended =
        std::lower_bound(blendedColumns_.begin(), blendedColumns_.end(), widenFrom);
    for (auto x = blended; x != blendedColumns_.end() && *x < widenTo; ++x) {
        const int c = columnFirst_[static_cast<std::size_t>(*x)];
        widened[*x] = SharpScaler::blend(line[c], line[std::min(c + 1, lastColumn)],
                                         columnWeight_[static_cast<std::size_t>(*x)]) &
                      0x00FFFFFFu;
    }
    std::memset(out, 0, static_cast<std::size_t>(from - first) * sizeof(std::uint32_t));
    spreadAlong(widened + from, out + (from - first), to - from);
    std::memset(out + (to - first), 0, static_cast<std::size_t>(end - to) * sizeof(std::uint32_t));
    litSpan_[slot] = {from - first, to - first};
}

void CrtScaler::scalePart(std::span<const std::uint32_t> source, PixelSize sourceSize,
                          std::uint32_t* target, PixelSize targetSize, int targetPitch,
                          const PixelRect& part) {
    if (scalesNothing(sourceSize, targetSize, part)) {
        return;
    }
    if (!(tablesSource_ == sourceSize) || !(tablesTarget_ == targetSize)) {
        makeTables(sourceSize, targetSize);
    }
    // The spread rows are made again for every picture and every part.
    std::fill(std::begin(spreadFrom_), std::end(spreadFrom_), -1);
    const auto slotOf = [&](int row) {
        const int slot = row % SLOTS;
        if (spreadFrom_[slot] != row) {
            spreadRow(source, row, slot, part.x, part.width);
        }
        return slot;
    };
    const auto rowBytes = [](int pixels) {
        return static_cast<std::size_t>(pixels) * sizeof(std::uint32_t);
    };
    for (int y = part.y; y < part.y + part.height; ++y) {
        std::uint32_t* line = target + static_cast<std::ptrdiff_t>(y) * targetPitch + part.x;
        const RowMix mix = rows_[static_cast<std::size_t>(y)];
        const int a = slotOf(mix.first);
        const int b = mix.secondWeight == 0 ? a : slotOf(mix.second);
        if (mix.weight == FULL_WEIGHT && mix.secondWeight == 0) {
            std::memcpy(line, spread_[a].data(), rowBytes(part.width));
            continue;
        }
        if (litSpan_[a].from >= litSpan_[a].to && litSpan_[b].from >= litSpan_[b].to) {
            std::memset(line, 0, rowBytes(part.width));
            continue;
        }
        if (mix.secondWeight == 0) {
            dimRow(spread_[a].data(), mix.weight, line, part.width);
        } else {
            mixRows(spread_[a].data(), mix.weight, spread_[b].data(), mix.secondWeight, line,
                    part.width);
        }
    }
}

PixelRect CrtScaler::reachOf(const PictureRect& part, PixelSize sourceSize, PixelSize targetSize) {
    const int left = std::max(part.x, 0);
    const int right = std::min(part.right(), sourceSize.width);
    const int top = std::max(part.y, 0);
    const int bottom = std::min(part.bottom(), sourceSize.height);
    if (left >= right || top >= bottom || targetSize.width <= 0 || targetSize.height <= 0) {
        return {};
    }
    if (!(tablesSource_ == sourceSize) || !(tablesTarget_ == targetSize)) {
        makeTables(sourceSize, targetSize);
    }
    int x0 = targetSize.width;
    int x1 = 0;
    for (int c = left; c < right; ++c) {
        x0 = std::min(x0, columnReach_[0][static_cast<std::size_t>(c)]);
        x1 = std::max(x1, columnReach_[1][static_cast<std::size_t>(c)]);
    }
    int y0 = targetSize.height;
    int y1 = 0;
    for (int r = top; r < bottom; ++r) {
        y0 = std::min(y0, rowReach_[0][static_cast<std::size_t>(r)]);
        y1 = std::max(y1, rowReach_[1][static_cast<std::size_t>(r)]);
    }
    if (x0 >= x1 || y0 >= y1) {
        return {};
    }
    x0 = std::max(0, x0 - SPREAD);
    x1 = std::min(targetSize.width, x1 + SPREAD);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace orvanth
