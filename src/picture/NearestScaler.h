#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "picture/PictureFit.h"

namespace orvanth {

// Scales a picture to any size by taking, for each target pixel, the source
// pixel under its centre: sharp pixels, as on the CRT. Each source row is
// widened once and copied to the target rows it covers, which keeps the cost
// near that of a copy. For hosts that scale on the processor.
class NearestScaler {
public:
    // Target pixel x (or row y) shows source pixel (or row) sourceIndex(...).
    static int sourceIndex(int target, int targetLength, int sourceLength);

    // Scales `source` (sourceSize, rows packed) into `target`, whose rows are
    // `targetPitch` pixels apart. Keeps a column table, remade only when the
    // sizes change.
    void scale(std::span<const std::uint32_t> source, PixelSize sourceSize, std::uint32_t* target,
               PixelSize targetSize, int targetPitch);
    // The same for the target pixels of `part` only (a rectangle within
    // targetSize); the rest of the target is left alone.
    void scalePart(std::span<const std::uint32_t> source, PixelSize sourceSize,
                   std::uint32_t* target, PixelSize targetSize, int targetPitch,
                   const PixelRect& part);

private:
    std::vector<int> columnOf_;
    PixelSize tableFor_;  // target width and source width the table was made for
};

}  // namespace orvanth
