#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "picture/PictureScaler.h"

namespace orvanth {

// Scales a picture up to any size with every source pixel at the same size:
// each target pixel takes the source pixels its own area covers, weighted by
// how much of it each covers. Where the factor is whole every pixel is
// pure; where it is not, the boundary between two source pixels falls inside
// one target pixel, which alone is blended, so a one-pixel line stays one
// even band of the same width everywhere. This is what scaling by the
// largest whole factor with nearest pixels and then linearly to the size
// comes to, without the second blur. In a direction where the target is
// smaller than the source (a text screen in the smallest windows) it takes
// the nearest pixel instead.
//
// Each source row is widened once into a row buffer, and target rows are
// copies or blends of two widened rows. For hosts that scale on the
// processor.
class SharpScaler : public PictureScaler {
public:
    // Which source pixels target pixel t covers: `first`, and with
    // `nextWeight` / 256 of its area the one after it.
    struct Tap {
        int first = 0;
        int nextWeight = 0;  // 0..255; 0 means the pixel is pure
    };
    static Tap tapOf(int target, int targetLength, int sourceLength);
    // p and q mixed, with weight / 256 of q, component by component, rounded.
    static std::uint32_t blend(std::uint32_t p, std::uint32_t q, int weight);

    // out[x] := blend(p[x], q[x], weight) for x < count; the rows do not
    // overlap.
    static void blendRows(const std::uint32_t* p, const std::uint32_t* q, int weight,
                          std::uint32_t* out, int count);

    void scalePart(std::span<const std::uint32_t> source, PixelSize sourceSize,
                   std::uint32_t* target, PixelSize targetSize, int targetPitch,
                   const PixelRect& part) override;

private:
    void makeTables(PixelSize sourceSize, PixelSize targetSize);
    // Source row `row` widened to the target columns first..first+count-1.
    const std::uint32_t* widenedRow(std::span<const std::uint32_t> source, int row, int slot,
                                    int first, int count);

    std::vector<Tap> columns_;
    std::vector<int> runStarts_;       // by source column, the first column that begins there
    std::vector<int> blendedColumns_;  // the columns whose nextWeight is not 0, in order
    std::vector<Tap> rows_;
    std::vector<std::uint32_t> widened_[2];
    int widenedFrom_[2] = {-1, -1};  // the source row each buffer holds
    PixelSize tablesSource_;
    PixelSize tablesTarget_;
};

}  // namespace orvanth
