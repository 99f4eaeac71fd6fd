/*
 * Turns looks into names and back through one table, so the two directions cannot disagree.
 */
#include "picture/PictureLook.h"

namespace orvanth {

namespace {

struct LookName {
    std::string_view name;
    PictureLook look;
};

constexpr LookName LOOK_NAMES[] = {{"sharp", PictureLook::Sharp}, {"crt", PictureLook::Crt}};

}  // namespace

// The match is exact, case included: "CRT" gives nullopt.
std::optional<PictureLook> pictureLookNamed(std::string_view name) {
    for (const LookName& entry : LOOK_NAMES) {
        if (name == entry.name) {
            return entry.look;
        }
    }
    return std::nullopt;
}

std::string_view pictureLookName(PictureLook look) {
    for (const LookName& entry : LOOK_NAMES) {
        if (look == entry.look) {
            return entry.name;
        }
    }
    // A value without a table entry gets an empty name.
    return {};
}

}  // namespace orvanth
