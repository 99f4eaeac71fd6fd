#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "images/PictureShape.h"
#include "images/Rgb.h"

namespace orvanth {

// Encodes pictures as PNG files in memory. The same picture always gives the
// same bytes: no time stamp or other varying chunk is written. The encoder
// keeps its buffers, so encoding frame after frame does not allocate once
// they have grown to size.
class PngEncoder {
public:
    // An 8-bit indexed picture with all 256 palette entries, so that every
    // pixel keeps its palette index. Pixels that are not square are declared
    // in a pHYs chunk, so that a viewer can show the picture in its shape.
    const std::vector<std::uint8_t>& encodeIndexed(const std::uint8_t* pixels, int width,
                                                   int height, const RgbPalette& palette,
                                                   PixelAspect aspect);
    // A true-colour picture from 0x00RRGGBB pixels.
    const std::vector<std::uint8_t>& encodeRgb(const std::uint32_t* pixels, int width, int height,
                                               PixelAspect aspect);
    // A true-colour picture with transparency from 0xAARRGGBB pixels (0 is
    // transparent), of square pixels.
    const std::vector<std::uint8_t>& encodeArgb(const std::uint32_t* pixels, int width, int height);

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint8_t> row_;
};

}  // namespace orvanth
