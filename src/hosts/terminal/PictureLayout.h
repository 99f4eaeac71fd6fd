#pragma once

#include <limits>

namespace orvanth {

// The most cells a picture may cover: in a larger terminal it keeps this
// size, centred.
struct PictureLimit {
    int columns = std::numeric_limits<int>::max();
    int rows = std::numeric_limits<int>::max();
};

// Where the 320 x 200 picture goes in a terminal of `columns` x `rows`
// cells of `cellWidth` x `cellHeight` pixels: as large as fits at the
// monitor's 4:3 and within the painter's limit, centred, clear of the last
// row (a picture reaching it would scroll the screen in some terminals).
struct PictureLayout {
    int column = 1;  // the top-left cell, 1-based
    int row = 1;
    int columns = 0;  // the cells it covers
    int rows = 0;
    int cellWidth = 0;  // pixels of one cell
    int cellHeight = 0;
    int pixelWidth = 0;  // the picture's own size in pixels, at 4:3
    int pixelHeight = 0;

    // Where the size of a cell in pixels is not known, it is taken as 10 x 20,
    // the shape of the common terminal fonts.
    static constexpr int USUAL_CELL_WIDTH = 10;
    static constexpr int USUAL_CELL_HEIGHT = 20;

    static PictureLayout of(int columns, int rows, int cellWidth, int cellHeight,
                            PictureLimit limit = {});

    // The picture's pixels that show source column x (of 320) begin at
    // pixelXOf(x); source row y (of 200) at pixelYOf(y). Each picture pixel
    // shows the source pixel whose span holds it (the nearest).
    int pixelXOf(int x) const;
    int pixelYOf(int y) const;
    int sourceXOf(int pixelX) const;
    int sourceYOf(int pixelY) const;
};

}  // namespace orvanth
