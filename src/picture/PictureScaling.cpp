#include "picture/PictureScaling.h"

namespace orvanth {

std::optional<PictureScaling> pictureScalingNamed(std::string_view name) {
    struct Name {
        std::string_view name;
        PictureScaling scaling;
    };
    constexpr Name NAMES[] = {{"sharp", PictureScaling::Sharp},
                              {"integer", PictureScaling::Integer},
                              {"nearest", PictureScaling::Nearest}};
    for (const Name& entry : NAMES) {
        if (name == entry.name) {
            return entry.scaling;
        }
    }
    return std::nullopt;
}

}  // namespace orvanth
