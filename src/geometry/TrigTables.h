#pragma once

#include <cstdint>

namespace orvanth {

// The fixed-point unit of cosine and sine: 1024 stands for 1.0.
constexpr std::int32_t FIXED_ONE = 1024;
// One entry per whole degree 0..359, plus index 360, which stays 0.
constexpr int TRIG_TABLE_CAPACITY = 361;

// Cosine and sine of every whole degree in units of FIXED_ONE, built once at
// start-up so that the frame loop rotates with integers only.
struct TrigTables {
    std::int32_t cosTable[TRIG_TABLE_CAPACITY];
    std::int32_t sinTable[TRIG_TABLE_CAPACITY];
};

// Fills both tables by stepping a single-precision angle one degree at a time.
void buildTrigTables(TrigTables& tables);

// The four values one frame rotates with, fetched for its pitch and yaw.
struct RotationCoefficients {
    std::int32_t cosP, sinP, cosY, sinY;
};

// Coefficients of pitch and yaw, both whole degrees in 0..359.
RotationCoefficients rotationCoefficients(const TrigTables& tables, std::int16_t pitch,
                                          std::int16_t yaw);

}  // namespace orvanth
