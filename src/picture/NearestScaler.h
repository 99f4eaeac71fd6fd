#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "picture/PictureScaler.h"

namespace orvanth {

// Scales a picture to any size by taking, for each target pixel, the source
// pixel under its centre: sharp pixels, as on the CRT. Each source row is
// widened once and copied to the target rows it covers, which keeps the cost
// near that of a copy. For hosts that scale on the processor.
class NearestScaler : public PictureScaler {
public:
    // Target pixel x (or row y) shows source pixel (or row) sourceIndex(...).
    static int sourceIndex(int target, int targetLength, int sourceLength);

    void scalePart(std::span<const std::uint32_t> source, PixelSize sourceSize,
                   std::uint32_t* target, PixelSize targetSize, int targetPitch,
                   const PixelRect& part) override;

private:
    std::vector<int> columnOf_;
    PixelSize tableFor_;  // target width and source width the table was made for
};

}  // namespace orvanth
