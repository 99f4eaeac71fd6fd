#pragma once

#include <optional>
#include <string_view>

namespace orvanth {

// How a host scales the PC's picture up to the space it has.
enum class PictureScaling {
    // Every source pixel at the same size: scaled by the largest whole
    // factor, the last fraction of a pixel blended with its neighbour.
    Sharp,
    // Whole factors only, as near 4:3 as they come, black borders around.
    Integer,
    // The source pixel under each target pixel's centre: rows and columns of
    // uneven size where the factor is not whole.
    Nearest,
};

// The scaling a user names: "sharp", "integer" or "nearest".
std::optional<PictureScaling> pictureScalingNamed(std::string_view name);

// The name a user gives the scaling, as pictureScalingNamed reads it.
std::string_view pictureScalingName(PictureScaling scaling);

}  // namespace orvanth
