#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "picture/PictureScaler.h"

namespace orvanth {

// Scales the picture as a VGA monitor showed it. The monitor drew 400
// scanlines in both screen modes, each of the graphics screen's 200 rows
// twice; the beam lit the middle of each scanline fully and left a dark gap
// between two, the light of a bright line reaching faintly into the gap and
// a little beyond (its glow), and the video amplifier's limited
// bandwidth spread each lit pixel a little along its scanline.
//
// Each target row mixes at most two source rows: the one of the scanline
// it lies on and the one of the nearest other scanline, with weights that
// average the beam's profile over the row's height, so the pattern keeps
// its brightness at any whole or fractional number of rows a scanline.
// Across, the row is widened as the sharp scaler widens it, then spread by
// a short kernel of window pixels. Every weight is non-negative and those of
// a pixel sum to at most one, the same for the three components, so a
// colour keeps its hue and never clips. All in integers, with the tables
// made once for a pair of sizes; only the columns that lit pixels reach
// are worked, the rest is black. For hosts that scale on the processor.
class CrtScaler : public PictureScaler {
public:
    // The monitor's scanlines, in both screen modes.
    static constexpr int SCANLINES = 400;
    // Below this many target rows a scanline, the gaps cannot be seen (at
    // two rows a scanline they would be every other row, which reads as
    // stripes, not as a monitor's lines): the picture is then drawn sharp.
    static constexpr int LEAST_ROWS_A_SCANLINE = 3;
    // How far a window pixel's light spreads along its scanline, in window
    // pixels either side: a lit pixel's edges soften by one window pixel.
    static constexpr int SPREAD = 1;

    // Whether a picture scaled into `area` shows scanlines: at least
    // LEAST_ROWS_A_SCANLINE rows for each of the SCANLINES.
    static bool showsScanlines(PixelSize area);
    // The one line that says the look is drawn sharp in an area too low for
    // it, for a host to say once.
    static std::string fallbackNote(PixelSize area);

    // One target row's mix: `first` with weight / 256, and `second` (the
    // row of the nearest other scanline) with secondWeight / 256; weight +
    // secondWeight <= 256.
    struct RowMix {
        int first = 0;
        int weight = 0;
        int second = 0;
        int secondWeight = 0;
    };
    // The mix of target row `row` of `targetHeight` rows from a picture of
    // `sourceHeight` rows.
    static RowMix rowMixOf(int row, int targetHeight, int sourceHeight);

    void scalePart(std::span<const std::uint32_t> source, PixelSize sourceSize,
                   std::uint32_t* target, PixelSize targetSize, int targetPitch,
                   const PixelRect& part) override;
    PixelRect reachOf(const PictureRect& part, PixelSize sourceSize, PixelSize targetSize) override;

private:
    void makeTables(PixelSize sourceSize, PixelSize targetSize);
    // Source row `row` widened, then spread, over target columns
    // first..first+count-1, into the buffer of `slot`, with its lit span.
    void spreadRow(std::span<const std::uint32_t> source, int row, int slot, int first, int count);

    static constexpr int SLOTS = 3;    // rows j - 1, j and j + 1 by j % 3
    std::vector<int> columnFirst_;     // by target column, its first source pixel
    std::vector<int> columnWeight_;    // and the weight / 256 of the one after it
    std::vector<int> runStarts_;       // by source column, the first column that begins there
    std::vector<int> blendedColumns_;  // the columns whose weight is not 0, in order
    std::vector<RowMix> rows_;
    // By source column and row, the target columns and rows that depend on
    // it: first and end (exclusive).
    std::vector<int> columnReach_[2];
    std::vector<int> rowReach_[2];
    std::vector<std::uint32_t> widened_;  // SPREAD pixels of black before and after
    std::vector<std::uint32_t> spread_[SLOTS];
    int spreadFrom_[SLOTS] = {-1, -1, -1};  // the source row each buffer holds
    // Where in each buffer a pixel may be lit: from..to-1 of the part's
    // columns; black elsewhere.
    struct LitSpan {
        int from = 0;
        int to = 0;
    };
    LitSpan litSpan_[SLOTS];
    PixelSize tablesSource_;
    PixelSize tablesTarget_;
};

}  // namespace orvanth
