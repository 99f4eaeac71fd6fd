#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "images/PictureShape.h"
#include "images/Rgb.h"

namespace orvanth::video {

// The screen's palette indices as a 4:2:0 video picture (BT.709 colours,
// studio range), each screen pixel a block of the scale: the luma of every
// video pixel is its palette colour's, and each chroma sample the mean of
// the 2 x 2 video pixels it stands for, so that a block edge that falls
// inside a chroma sample mixes the two colours as a scaler would.
//
// Only the rows that changed since the last picture are written again, when
// the planes are the same ones and still hold it: in a flight most of the
// screen stays as it was from frame to frame.
class YuvBlocks {
public:
    YuvBlocks(int width, int height, PictureScale scale);

    int pictureWidth() const { return pictureWidth_; }
    int pictureHeight() const { return pictureHeight_; }

    // Writes the picture of width x height indices into the three planes
    // (Y, Cb, Cr), each with its own stride in bytes. `planesKept` says they
    // still hold the picture this object last wrote into them.
    void convert(const std::uint8_t* pixels, const RgbPalette& palette,
                 std::uint8_t* const planes[3], const int strides[3], bool planesKept);

private:
    // Whether the palette differs from the last picture's; takes it.
    bool takePalette(const RgbPalette& palette);
    void writeLumaRow(int y, std::uint8_t* const planes[3], const int strides[3]) const;
    void writeChromaRow(std::size_t chromaRow, std::uint8_t* const planes[3],
                        const int strides[3]) const;

    int width_;
    int height_;
    PictureScale scale_;
    int pictureWidth_;
    int pictureHeight_;
    // The two screen columns (rows) under chroma column (row) i: 2i and 2i + 1.
    std::vector<std::array<int, 2>> chromaColumns_;
    std::vector<std::array<int, 2>> chromaRows_;
    RgbPalette palette_{};
    bool paletteTaken_ = false;
    std::vector<std::uint8_t> shown_;  // the indices last written
    std::vector<bool> rowChanged_;     // of the screen, in the picture being written
    std::array<std::uint8_t, 256> luma_{};
    std::array<int, 256> blue_{};  // Cb and Cr of each colour, studio range
    std::array<int, 256> red_{};
};

}  // namespace orvanth::video
