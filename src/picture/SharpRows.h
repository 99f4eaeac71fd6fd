#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "picture/PictureFit.h"
#include "picture/SharpScaler.h"

namespace orvanth {

// Sharp pixels as nearest pixels and a few blended rows, where every source
// pixel is a whole number of target columns wide. Across, each column is
// then pure; down, a target row within one source row is that row widened,
// which is what nearest scaling makes of it, and only the rows that straddle
// two source rows are mixed, source pixel by source pixel. So a display that
// scales by nearest pixels makes the sharp picture from the picture itself,
// for the pure rows, and from a picture of the blended rows at the source's
// width (a row for each target row), scaled across only, for the others;
// here only the blended rows are worked, a source pixel for every few
// target pixels. The pixels are the sharp scaler's, bit for bit.
class SharpRows {
public:
    // Whether sharp pixels of sourceSize into targetSize come apart so.
    static bool apply(PixelSize sourceSize, PixelSize targetSize);

    // Makes the tables for a pair of sizes for which apply() holds.
    void layOut(PixelSize sourceSize, PixelSize targetSize);

    bool blended(int targetRow) const {
        return taps_[static_cast<std::size_t>(targetRow)].nextWeight != 0;
    }

    // Target rows first..end-1 in runs of one kind, top to bottom:
    // run(from, to, blended) for rows from..to-1.
    template <typename Run>
    void forRuns(int first, int end, Run&& run) const {
        int from = first;
        while (from < end) {
            const bool kind = blended(from);
            int to = from + 1;
            while (to < end && blended(to) == kind) {
                ++to;
            }
            run(from, to, kind);
            from = to;
        }
    }

    // Writes the blended ones of target rows first..end-1 into `rows`, over
    // source columns x..x+width-1; `rows` holds a row of the source's width
    // for every target row, and its other pixels are left alone.
    void blend(std::span<const std::uint32_t> source, int x, int width, int first, int end,
               std::uint32_t* rows) const;

private:
    std::vector<SharpScaler::Tap> taps_;  // by target row
    PixelSize sourceSize_;
};

}  // namespace orvanth
