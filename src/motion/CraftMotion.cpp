/*
 * Turns the craft by its rates and steps it along its nose in integer arithmetic, changing the
 * CraftState in place. moveCraft() reads no angles itself, only the coefficients passed in.
 */
#include "motion/CraftMotion.h"

#include <cstdint>

#include "geometry/Int16.h"

namespace orvanth {

namespace {

constexpr std::int16_t FULL_TURN = 360;

std::int16_t turnedAngle(std::int16_t angle, std::int16_t rate) {
    const std::int16_t sum = wrap16(static_cast<std::int32_t>(rate) + angle);
    std::int16_t turned = static_cast<std::int16_t>(sum % FULL_TURN);
    // The remainder keeps the sign of the sum: angle 5 with rate -15 gives -10, which becomes 350.
    if (turned < 0) {
        turned = static_cast<std::int16_t>(turned + FULL_TURN);
    }
    return turned;
}

}  // namespace

void turnCraft(CraftState& craft) {
    craft.pitch = turnedAngle(craft.pitch, craft.pitchRate);
    craft.yaw = turnedAngle(craft.yaw, craft.yawRate);
}

void moveCraft(CraftState& craft, const RotationCoefficients& rotation) {
    // The step (speed, 0, 0) in the craft's own frame, turned like a model point.
    const std::int32_t a = (craft.speed * rotation.cosP) / FIXED_ONE;
    // Each division drops the fraction toward zero, so a slow craft may not move at all along an
    // axis.
    const std::int32_t b = (craft.speed * rotation.sinP) / FIXED_ONE;
    const std::int32_t dx = (a * rotation.cosY) / FIXED_ONE;
    const std::int32_t dy = b;
    const std::int32_t dz = (a * rotation.sinY) / FIXED_ONE;

    Position& p = craft.position;
    p.z = clampToPositionLimit(p.z + dz);
    p.x = clampToPositionLimit(p.x + dx);
    p.y = clampToPositionLimit(p.y + dy);
}

}  // namespace orvanth
