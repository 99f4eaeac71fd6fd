#include "motion/Camera.h"

#include <cstdint>

#include "geometry/Int16.h"
#include "motion/PositionLimit.h"

namespace orvanth {

namespace {

// How far behind the craft (toward the viewer, +z) the followed camera aims.
constexpr std::int32_t FOLLOW_DISTANCE = 200;

// A quarter of the way from `from` toward `to`, truncated toward zero, so the
// camera stops once it is within 3 units.
std::int16_t quarterWayToward(std::int16_t from, std::int32_t to) {
    // The result lies between from and to, both within 16 bits: no wrap occurs.
    return wrap16(from + (to - from) / 4);
}

}  // namespace

void moveCamera(CameraState& camera, const Position& craft) {
    Position& k = camera.position;
    if (camera.autoCentre) {
        k.x = quarterWayToward(k.x, craft.x);
        k.y = quarterWayToward(k.y, craft.y);
        k.z = quarterWayToward(k.z, craft.z + FOLLOW_DISTANCE);
        return;
    }
    const Position& d = camera.drift;
    k.z = clampToPositionLimit(k.z + d.z);
    k.x = clampToPositionLimit(k.x + d.x);
    k.y = clampToPositionLimit(k.y + d.y);
}

}  // namespace orvanth
