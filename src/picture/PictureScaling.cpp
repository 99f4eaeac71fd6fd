/*
 * Turns scalings into names and back by searching one shared table, so a name that is read gives
 * the same name when written.
 */
#include "picture/PictureScaling.h"

namespace orvanth {

namespace {

struct ScalingName {
    std::string_view name;
    PictureScaling scaling;
};

constexpr ScalingName SCALING_NAMES[] = {{"sharp", PictureScaling::Sharp},
                                         {"integer", PictureScaling::Integer},
                                         {"nearest", PictureScaling::Nearest}};

}  // namespace

// The whole name must match, case included: "Sharp" or an empty string gives nullopt.
std::optional<PictureScaling> pictureScalingNamed(std::string_view name) {
    for (const ScalingName& entry : SCALING_NAMES) {
        if (name == entry.name) {
            return entry.scaling;
        }
    }
    return std::nullopt;
}

std::string_view pictureScalingName(PictureScaling scaling) {
    for (const ScalingName& entry : SCALING_NAMES) {
        if (scaling == entry.scaling) {
            return entry.name;
        }
    }
    // Reached just for a value the table lacks.
    return {};
}

}  // namespace orvanth
