#include "geometry/TrigTables.h"

#include <cmath>
#include <cstdint>

namespace orvanth {

namespace {

// One degree in radians and the angle of degree 359, as single-precision
// values given by their bit patterns so that no compiler rounds them otherwise.
// The builtin is what std::bit_cast is made of; every C++ library this is
// built with (the browser's included) has it.
constexpr float DEGREE_STEP = __builtin_bit_cast(float, std::uint32_t{0x3C8EFA35u});
constexpr float LAST_ANGLE = __builtin_bit_cast(float, std::uint32_t{0x40C880E0u});

std::int32_t fixedPointRounded(double value) {
    return static_cast<std::int32_t>(std::floor(value * FIXED_ONE + 0.5));
}

}  // namespace

void buildTrigTables(TrigTables& tables) {
    tables = TrigTables{};
    // The angle is accumulated in single precision, each sum rounded to float
    // before it is compared and used again: that rounding is what makes the
    // loop run 360 times and fixes the few entries that differ from exact
    // degrees. The volatile store keeps the angle out of any wider register.
    volatile float angle = 0.0f;
    int index = 0;
    while (angle <= LAST_ANGLE && index < TRIG_TABLE_CAPACITY - 1) {
        const double radians = static_cast<double>(angle);
        tables.cosTable[index] = fixedPointRounded(std::cos(radians));
        tables.sinTable[index] = fixedPointRounded(std::sin(radians));
        ++index;
        const float next = angle + DEGREE_STEP;
        angle = next;
    }
}

RotationCoefficients rotationCoefficients(const TrigTables& tables, std::int16_t pitch,
                                          std::int16_t yaw) {
    return {tables.cosTable[pitch], tables.sinTable[pitch], tables.cosTable[yaw],
            tables.sinTable[yaw]};
}

}  // namespace orvanth
