#include "hosts/terminal/ColourCube.h"

#include <algorithm>

namespace orvanth {

namespace {

constexpr int FIRST_INDEX = 16;  // black, the cube's first colour
constexpr int SIDE = 6;
constexpr int FIRST_LEVEL = 95;  // step 1; each step after it is 40 more
constexpr int LEVEL_STEP = 40;

// A component below a quarter of the first step is faint, next to black on
// any screen, and goes black. Above it, a dim red (a far line's) must not go
// black in 256 colours, or the line vanishes.
constexpr int FAINT = FIRST_LEVEL / 4;

// The nearest step of a component of 0 to 255.
int nearestStep(int component) {
    if (component * 2 < FIRST_LEVEL) {
        return 0;
    }
    return std::min(SIDE - 1,
                    1 + std::max(0, component - FIRST_LEVEL + LEVEL_STEP / 2) / LEVEL_STEP);
}

}  // namespace

int ColourCube::indexOf(std::uint32_t rgb) {
    const int red = static_cast<int>((rgb >> 16) & 0xFF);
    const int green = static_cast<int>((rgb >> 8) & 0xFF);
    const int blue = static_cast<int>(rgb & 0xFF);
    const int brightest = std::max({red, green, blue});
    auto step = [brightest](int component) {
        const int nearest = nearestStep(component);
        return component == brightest && component >= FAINT ? std::max(1, nearest) : nearest;
    };
    return FIRST_INDEX + step(red) * SIDE * SIDE + step(green) * SIDE + step(blue);
}

}  // namespace orvanth
