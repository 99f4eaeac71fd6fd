/*
 * Converts a screen of palette indices into the Y, Cb and Cr planes of an enlarged 4:2:0 picture.
 * The constructor works out which screen pixels lie under each chroma sample, and takePalette()
 * turns the colours into lookup tables, so converting a pixel needs no colour arithmetic.
 * convert() compares the new screen with its stored copy and rewrites just the rows that differ.
 * It finishes the luma rows first, because the chroma pass relies on the updated copy and on the
 * changed flags they leave.
 */
#include "video/YuvBlocks.h"

#include <cmath>
#include <cstring>

namespace orvanth::video {

namespace {

// BT.709: the weights of red and blue in luma, and the studio range's span
// of luma (16 to 235) and chroma (16 to 240) out of 255.
constexpr double RED_WEIGHT = 0.2126;
constexpr double BLUE_WEIGHT = 0.0722;
constexpr double LUMA_SPAN = 219.0 / 255.0;
constexpr double CHROMA_SPAN = 224.0 / 255.0;

// Rounds halves away from zero, so chroma offsets of either sign are treated alike: 0.5 gives 1
// and -0.5 gives -1.
int rounded(double value) { return static_cast<int>(std::lround(value)); }

// Gives, along one axis, the screen pixels under the two picture pixels each chroma sample covers.
// With blocks of 5, sample 2 covers picture pixels 4 and 5, so screen pixels 0 and 1. An odd
// picture size leaves the last sample one pixel, which is used twice: in a size of 15, sample 7
// gives {2, 2}.
std::vector<std::array<int, 2>> screenPixelsUnderChroma(int pictureSize, int block) {
    std::vector<std::array<int, 2>> under(static_cast<std::size_t>((pictureSize + 1) / 2));
    for (std::size_t i = 0; i < under.size(); ++i) {
        const int first = static_cast<int>(i) * 2;
        const int second = first + 1 < pictureSize ? first + 1 : first;
        under[i] = {first / block, second / block};
    }
    return under;
}

}  // namespace

// Members are initialised in the order the class declares them, so the picture sizes must be
// declared ahead of the chroma tables computed from them.
YuvBlocks::YuvBlocks(int width, int height, PictureScale scale)
    : width_(width),
      height_(height),
      scale_(scale),
      pictureWidth_(width * scale.blockWidth),
      pictureHeight_(height * scale.blockHeight),
      chromaColumns_(screenPixelsUnderChroma(pictureWidth_, scale.blockWidth)),
      chromaRows_(screenPixelsUnderChroma(pictureHeight_, scale.blockHeight)) {}

// Returns true when the tables were rebuilt. The paletteTaken_ flag makes the first call build
// them even if the palette equals the initial value of palette_.
bool YuvBlocks::takePalette(const RgbPalette& palette) {
    if (paletteTaken_ && palette == palette_) {
        return false;
    }
    palette_ = palette;
    paletteTaken_ = true;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const double red = palette[i].red;
        const double green = palette[i].green;
        const double blue = palette[i].blue;
        const double y =
            RED_WEIGHT * red + (1 - RED_WEIGHT - BLUE_WEIGHT) * green + BLUE_WEIGHT * blue;
        // White (255) gives 16 + 219 = 235 and black gives 16.
        luma_[i] = static_cast<std::uint8_t>(16 + rounded(y * LUMA_SPAN));
        // The divisor brings the difference to at most 127.5 either way, and the span then to 112.
        // Pure blue has y = 18.4, so 236.6 / 1.8556 = 127.5, which ends as 128 + 112 = 240.
        blue_[i] = 128 + rounded((blue - y) / (2 * (1 - BLUE_WEIGHT)) * CHROMA_SPAN);
        red_[i] = 128 + rounded((red - y) / (2 * (1 - RED_WEIGHT)) * CHROMA_SPAN);
    }
    return true;
}

void YuvBlocks::convert(const std::uint8_t* pixels, const RgbPalette& palette,
                        std::uint8_t* const planes[3], const int strides[3], bool planesKept) {
    const bool paletteChanged = takePalette(palette);
    // Rows can be skipped only if the planes still hold the last picture in the same colours. The
    // emptiness test must come before the resize below, or a first screen would be compared with
    // zeros.
    const bool whole = paletteChanged || !planesKept || shown_.empty();
    const auto rowBytes = static_cast<std::size_t>(width_);
    shown_.resize(rowBytes * static_cast<std::size_t>(height_));
    rowChanged_.resize(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * rowBytes;
        const bool changed = whole || std::memcmp(shown_.data() + at, pixels + at, rowBytes) != 0;
        rowChanged_[static_cast<std::size_t>(y)] = changed;
        if (changed) {
            // The copy must be updated before the luma row is written, since writeLumaRow() reads
            // from it.
            std::memcpy(shown_.data() + at, pixels + at, rowBytes);
            writeLumaRow(y, planes, strides);
        }
    }
    for (std::size_t cy = 0; cy < chromaRows_.size(); ++cy) {
        const auto [top, bottom] = chromaRows_[cy];
        // A chroma row can straddle two screen rows, so a change in either one means it must be
        // rewritten.
        if (!rowChanged_[static_cast<std::size_t>(top)] &&
            !rowChanged_[static_cast<std::size_t>(bottom)]) {
            continue;
        }
        // A chroma row over the same screen rows as the one above it (all
        // three of a block six rows high) is that row again.
        if (cy > 0 && chromaRows_[cy - 1] == chromaRows_[cy]) {
            // The row above is already up to date: it depends on the same two screen rows, so it
            // was not skipped either.
            for (int plane = 1; plane < 3; ++plane) {
                std::uint8_t* row =
                    planes[plane] + static_cast<std::ptrdiff_t>(cy) * strides[plane];
                std::memcpy(row, row - strides[plane], chromaColumns_.size());
            }
            continue;
        }
        writeChromaRow(cy, planes, strides);
    }
}

void YuvBlocks::writeLumaRow(int y, std::uint8_t* const planes[3], const int strides[3]) const {
    const std::uint8_t* row = shown_.data() + static_cast<std::size_t>(y) * width_;
    std::uint8_t* first =
        planes[0] + static_cast<std::ptrdiff_t>(y) * scale_.blockHeight * strides[0];
    // Runs of one index as one fill: a wireframe's rows are mostly runs.
    for (int x = 0; x < width_;) {
        int end = x + 1;
        while (end < width_ && row[end] == row[x]) {
            ++end;
        }
        // A run of screen pixels 10 to 13 in blocks 5 wide fills 20 bytes from byte 50.
        std::memset(first + static_cast<std::ptrdiff_t>(x) * scale_.blockWidth, luma_[row[x]],
                    static_cast<std::size_t>((end - x) * scale_.blockWidth));
        x = end;
    }
    // The block's other lines repeat the first, so the run search is done once per screen row.
    for (int copy = 1; copy < scale_.blockHeight; ++copy) {
        std::memcpy(first + static_cast<std::ptrdiff_t>(copy) * strides[0], first,
                    static_cast<std::size_t>(pictureWidth_));
    }
}

// Blends the colours of the up to four screen pixels under each sample. Inside a single block all
// four are the same pixel, so its chroma comes out unchanged.
void YuvBlocks::writeChromaRow(std::size_t chromaRow, std::uint8_t* const planes[3],
                               const int strides[3]) const {
    const auto screenRow = [&](int y) {
        return shown_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    };
    const std::uint8_t* top = screenRow(chromaRows_[chromaRow][0]);
    const std::uint8_t* bottom = screenRow(chromaRows_[chromaRow][1]);
    std::uint8_t* blueOut = planes[1] + static_cast<std::ptrdiff_t>(chromaRow) * strides[1];
    std::uint8_t* redOut = planes[2] + static_cast<std::ptrdiff_t>(chromaRow) * strides[2];
    for (std::size_t cx = 0; cx < chromaColumns_.size(); ++cx) {
        const auto [left, right] = chromaColumns_[cx];
        const std::uint8_t a = top[left], b = top[right], c = bottom[left], d = bottom[right];
        // Adding 2 before dividing rounds to the nearest value: 128, 128, 128 and 130 sum to 514,
        // and 516 / 4 gives 129.
        blueOut[cx] =
            static_cast<std::uint8_t>((blue_[a] + blue_[b] + blue_[c] + blue_[d] + 2) / 4);
        redOut[cx] = static_cast<std::uint8_t>((red_[a] + red_[b] + red_[c] + red_[d] + 2) / 4);
    }
}

}  // namespace orvanth::video
