#pragma once

namespace orvanth {

// How the window scales the PC's picture up to its size.
enum class PictureScaling {
    // Every source pixel at the same size: scaled by the largest whole
    // factor, the last fraction of a pixel blended with its neighbour.
    Sharp,
    // Whole factors only, as near 4:3 as they come, black borders around.
    Integer,
    // The source pixel under each window pixel's centre: rows and columns of
    // uneven size where the factor is not whole.
    Nearest,
};

}  // namespace orvanth
