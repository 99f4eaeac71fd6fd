/*
 * Fits a 4:3 picture into a terminal's cells and maps between source and picture pixels. The size
 * in pixels is settled first; the cells and the centred position follow from it. The mappings read
 * only that pixel size, so they need a layout made by of(): a default one has zero sizes, by which
 * sourceXOf and sourceYOf would divide.
 */
#include "hosts/terminal/PictureLayout.h"

#include <algorithm>
#include <cstdint>

#include "pc/Framebuffer.h"
#include "pc/MonitorAspect.h"

namespace orvanth {

namespace {
int ceilDivide(int a, int b) { return (a + b - 1) / b; }
// Wide terminals of large cells make pictures of millions of pixels, whose
// products with a screen coordinate leave 32 bits; the results fit again.
int ceilDivide(std::int64_t a, int b) { return static_cast<int>((a + b - 1) / b); }
}  // namespace

PictureLayout PictureLayout::of(int columns, int rows, int cellWidth, int cellHeight,
                                PictureLimit limit) {
    PictureLayout layout;
    layout.cellWidth = cellWidth > 0 ? cellWidth : USUAL_CELL_WIDTH;
    layout.cellHeight = cellHeight > 0 ? cellHeight : USUAL_CELL_HEIGHT;
    const int usableRows = std::max(1, rows - 1);
    const int usableColumns = std::max(1, columns);
    // The cells the picture may take, of those it is centred in.
    const int roomRows = std::max(1, std::min(usableRows, limit.rows));
    const int roomColumns = std::max(1, std::min(usableColumns, limit.columns));
    const int widthRoom = roomColumns * layout.cellWidth;
    const int heightRoom = roomRows * layout.cellHeight;
    int width = std::min(widthRoom, heightRoom * MONITOR_ASPECT_WIDTH / MONITOR_ASPECT_HEIGHT);
    // A multiple of 4 gives a whole height at exactly 4:3: 80 x 24 cells of 10 x 20 leave 460
    // pixels of height, so 613 becomes 612, and the height 459.
    width -= width % MONITOR_ASPECT_WIDTH;
    width = std::max(width, MONITOR_ASPECT_WIDTH);
    layout.pixelWidth = width;
    layout.pixelHeight = width / MONITOR_ASPECT_WIDTH * MONITOR_ASPECT_HEIGHT;
    layout.columns = std::max(1, std::min(roomColumns, layout.pixelWidth / layout.cellWidth));
    layout.rows = std::max(1, std::min(roomRows, layout.pixelHeight / layout.cellHeight));
    // Centring counts partly covered cells too: 612 pixels fill 61 columns but touch 62, so the
    // picture starts at column 10.
    const int coveredColumns =
        std::min(roomColumns, ceilDivide(layout.pixelWidth, layout.cellWidth));
    const int coveredRows = std::min(roomRows, ceilDivide(layout.pixelHeight, layout.cellHeight));
    layout.column = 1 + (usableColumns - coveredColumns) / 2;
    layout.row = 1 + (usableRows - coveredRows) / 2;
    return layout;
}

// Rounding up matches the rounding down in sourceXOf: at width 612, column 1 begins at pixel 2,
// the first that maps back to 1.
int PictureLayout::pixelXOf(int x) const {
    return ceilDivide(std::int64_t{x} * pixelWidth, Framebuffer::WIDTH);
}

int PictureLayout::pixelYOf(int y) const {
    return ceilDivide(std::int64_t{y} * pixelHeight, Framebuffer::HEIGHT);
}

int PictureLayout::sourceXOf(int pixelX) const {
    return static_cast<int>(std::int64_t{pixelX} * Framebuffer::WIDTH / pixelWidth);
}

int PictureLayout::sourceYOf(int pixelY) const {
    return static_cast<int>(std::int64_t{pixelY} * Framebuffer::HEIGHT / pixelHeight);
}

}  // namespace orvanth
