#pragma once

#include <cstdint>
#include <span>

#include "picture/ChangedArea.h"
#include "picture/PictureFit.h"

namespace orvanth {

// Scales the PC's picture, as 32-bit pixels with its rows packed, up or
// down into a window's pixels. Each scaler keeps the tables it makes for a
// pair of sizes and remakes them only when the sizes change.
class PictureScaler {
public:
    virtual ~PictureScaler() = default;

    // Scales `source` (sourceSize) into the target pixels of `part`, a
    // rectangle within targetSize, where the target's rows are
    // `targetPitch` pixels apart; the rest of the target is left alone.
    virtual void scalePart(std::span<const std::uint32_t> source, PixelSize sourceSize,
                           std::uint32_t* target, PixelSize targetSize, int targetPitch,
                           const PixelRect& part) = 0;

    // The target pixels whose values depend on the source pixels of
    // `part`: what must be scaled again when only they changed. For the
    // sharp and nearest scalers that is the window area the part covers.
    virtual PixelRect reachOf(const PictureRect& part, PixelSize sourceSize, PixelSize targetSize) {
        return changedWindowArea(part, sourceSize, {0, 0, targetSize.width, targetSize.height});
    }

    // The same for the whole target.
    void scale(std::span<const std::uint32_t> source, PixelSize sourceSize, std::uint32_t* target,
               PixelSize targetSize, int targetPitch) {
        scalePart(source, sourceSize, target, targetSize, targetPitch,
                  {0, 0, targetSize.width, targetSize.height});
    }

protected:
    // Whether there is nothing to scale: an empty picture, target or part.
    static bool scalesNothing(PixelSize sourceSize, PixelSize targetSize, const PixelRect& part) {
        return targetSize.width <= 0 || targetSize.height <= 0 || sourceSize.width <= 0 ||
               sourceSize.height <= 0 || part.width <= 0 || part.height <= 0;
    }
};

}  // namespace orvanth
