#pragma once

#include <cstdint>

#include "geometry/Position.h"
#include "geometry/TrigTables.h"
#include "geometry/WireModel.h"

namespace orvanth {

// Camera frame: +x right, +y down, +z toward the viewer; the camera looks along
// -z. The eye is at z 0 and the picture plane 200 units in front of it, so one
// model unit on that plane is one pixel across.
constexpr std::int32_t EYE_Z = 0;
constexpr std::int32_t PLANE_Z = -200;
// A point must lie at least this far in front of the eye to be projected.
constexpr std::int32_t NEAR_LIMIT = 15;
// The projection ratio is held in units of 1/1330.
constexpr std::int32_t PROJECTION_SCALE = 1330;
constexpr std::int32_t SCREEN_CENTRE_X = 160;
constexpr std::int32_t SCREEN_CENTRE_Y = 100;
// Screen x of a point that was too close to the eye, or behind it, to project.
constexpr std::int32_t NOT_VISIBLE = -1000;

// Per point-table index: where a used point lands on the screen (possibly far
// outside it) and its depth in the craft's rotated frame.
struct ProjectedPoints {
    std::int32_t screenX[TABLE_CAPACITY];
    std::int32_t screenY[TABLE_CAPACITY];
    std::int16_t rotatedZ[TABLE_CAPACITY];
};

// The nearest-to-farthest extent of the rotated craft in this frame.
struct DepthRange {
    std::int16_t zMin;
    std::int16_t zSpan;
};

struct ScreenPoint {
    std::int32_t x, y;
};

// The screen position of a camera-relative point, or x = NOT_VISIBLE, y = 0
// when it lies less than NEAR_LIMIT in front of the eye.
ScreenPoint projectPoint(std::int32_t wx, std::int32_t wy, std::int32_t wz);

// Rotates every used point by pitch then yaw, places it relative to the camera
// and projects it; records each rotated depth and the frame's depth range.
void transformAndProject(const WireModel& model, const RotationCoefficients& rotation,
                         const Position& craft, const Position& camera, ProjectedPoints& projected,
                         DepthRange& depthRange);

}  // namespace orvanth
