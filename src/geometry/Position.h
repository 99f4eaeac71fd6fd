#pragma once

#include <cstdint>

namespace orvanth {

// A place in the world, in model units: the craft's centre or the camera.
struct Position {
    std::int16_t x = 0, y = 0, z = 0;
};

}  // namespace orvanth
