#include "geometry/Projection.h"

#include "geometry/Int16.h"

namespace orvanth {

ScreenPoint projectPoint(std::int32_t wx, std::int32_t wy, std::int32_t wz) {
    if (EYE_Z - wz < NEAR_LIMIT) {
        return {NOT_VISIBLE, 0};
    }
    // Where the ray from the point to the eye crosses the picture plane, as a
    // fraction of the way, in units of 1/1330. Negated products are divided,
    // so each quotient truncates toward zero from the negated side.
    const std::int32_t r = ((PLANE_Z - wz) * PROJECTION_SCALE) / (EYE_Z - wz);
    const std::int32_t x = wx + ((-wx) * r) / PROJECTION_SCALE + SCREEN_CENTRE_X;
    // The vertical scale is four fifths of the horizontal one.
    const std::int32_t y = ((wy + ((-wy) * r) / PROJECTION_SCALE) * 8) / 10 + SCREEN_CENTRE_Y;
    return {x, y};
}

void transformAndProject(const WireModel& model, const RotationCoefficients& rotation,
                         const Position& craft, const Position& camera, ProjectedPoints& projected,
                         DepthRange& depthRange) {
    std::int16_t zMax = -32768;
    std::int16_t zMin = 32767;
    for (int k = 0; k < model.usedPointCount; ++k) {
        const int p = model.usedPoints[k];
        const std::int32_t x = model.points.px[p];
        const std::int32_t y = model.points.py[p];
        const std::int32_t z = model.points.pz[p];

        // Pitch turns the point in the x-y plane, then yaw in the x-z plane.
        const std::int32_t t1 = (x * rotation.cosP - y * rotation.sinP) / FIXED_ONE;
        const std::int32_t t2 = (x * rotation.sinP + y * rotation.cosP) / FIXED_ONE;
        const std::int32_t rx = (t1 * rotation.cosY - z * rotation.sinY) / FIXED_ONE;
        const std::int16_t rz = wrap16((t1 * rotation.sinY + z * rotation.cosY) / FIXED_ONE);
        const std::int32_t ry = t2;

        const std::int32_t wx = rx + craft.x - camera.x;
        const std::int32_t wy = ry + craft.y - camera.y;
        const std::int32_t wz = rz + craft.z - camera.z;

        projected.rotatedZ[p] = rz;
        if (rz > zMax) {
            zMax = rz;
        }
        if (rz < zMin) {
            zMin = rz;
        }

        const ScreenPoint screen = projectPoint(wx, wy, wz);
        projected.screenX[p] = screen.x;
        projected.screenY[p] = screen.y;
    }
    depthRange.zMin = zMin;
    depthRange.zSpan = wrap16(static_cast<std::int32_t>(zMax) - zMin);
}

}  // namespace orvanth
