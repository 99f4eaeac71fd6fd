#pragma once

#include <array>
#include <cstdint>

#include "hosts/terminal/PicturePainter.h"
#include "hosts/terminal/RegionGroups.h"

namespace orvanth {

// The picture as sixel images: each changed part, widened to whole cells,
// drawn at its cell at the layout's pixel size, each pixel the nearest source
// pixel, in the palette's own colours.
class SixelPainter final : public PicturePainter {
public:
    void paint(const std::uint8_t* framebuffer, const std::array<PaletteEntry, 256>& palette,
               const PictureLayout& layout, const ChangedRegions& changes,
               std::string& out) override;

    // A DAC component (0..63) in the percent that sixel colours are given in.
    static int percentOf(std::uint8_t sixBit);

private:
    // The widest image drawn: a part of the picture wider is left out.
    static constexpr int MAX_IMAGE_WIDTH = 8192;

    // One rectangle of picture pixels, x in [left, right) and y in
    // [top, bottom), as one sixel image (the whole escape sequence).
    void appendImage(const std::uint8_t* framebuffer, const std::array<PaletteEntry, 256>& palette,
                     const PictureLayout& layout, int left, int top, int right, int bottom,
                     std::string& out);

    // The source column of each column of the image being drawn.
    std::array<std::int16_t, MAX_IMAGE_WIDTH> sourceColumn_{};
    RegionGroups groups_;
};

}  // namespace orvanth
