#include <gtest/gtest.h>

#include <cstdint>

#include "geometry/TrigTables.h"

namespace orvanth {
namespace {

class TrigTablesTest : public ::testing::Test {
protected:
    void SetUp() override { buildTrigTables(tables); }
    TrigTables tables;
};

struct TrigRow {
    int index;
    std::int32_t cosine;
    std::int32_t sine;
};

// Rows 156, 246, 278 and 336 come out one off from exact whole degrees: they
// show that the angle was accumulated in single precision.
TEST_F(TrigTablesTest, TellingRowsMatchSinglePrecisionAccumulation) {
    const TrigRow rows[] = {
        {0, 1024, 0},      {1, 1024, 18},    {30, 887, 512},   {45, 724, 724},    {60, 512, 887},
        {90, 0, 1024},     {156, -935, 417}, {180, -1024, 0},  {246, -417, -935}, {270, 0, -1024},
        {278, 142, -1014}, {336, 935, -417}, {359, 1024, -18},
    };
    for (const TrigRow& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(tables.cosTable[row.index], row.cosine);
        EXPECT_EQ(tables.sinTable[row.index], row.sine);
    }
}

// The loop runs exactly 360 times: the last degree is filled and the spare
// entry after it is left at 0.
TEST_F(TrigTablesTest, LoopFillsEntries0To359AndLeaves360Empty) {
    EXPECT_EQ(tables.cosTable[359], 1024);
    EXPECT_EQ(tables.sinTable[359], -18);
    EXPECT_EQ(tables.cosTable[360], 0);
    EXPECT_EQ(tables.sinTable[360], 0);
    for (int i = 0; i < 360; ++i) {
        SCOPED_TRACE(i);
        const std::int32_t sumOfSquares =
            tables.cosTable[i] * tables.cosTable[i] + tables.sinTable[i] * tables.sinTable[i];
        // Each filled entry is a unit vector to within the fixed-point rounding.
        EXPECT_NEAR(sumOfSquares, FIXED_ONE * FIXED_ONE, 2 * FIXED_ONE);
    }
}

TEST_F(TrigTablesTest, BuildingTwiceGivesTheSameTables) {
    TrigTables again;
    buildTrigTables(again);
    for (int i = 0; i < TRIG_TABLE_CAPACITY; ++i) {
        ASSERT_EQ(again.cosTable[i], tables.cosTable[i]) << i;
        ASSERT_EQ(again.sinTable[i], tables.sinTable[i]) << i;
    }
}

TEST_F(TrigTablesTest, CoefficientsComeFromPitchAndYawRows) {
    const RotationCoefficients c = rotationCoefficients(tables, 30, 246);
    EXPECT_EQ(c.cosP, 887);
    EXPECT_EQ(c.sinP, 512);
    EXPECT_EQ(c.cosY, -417);
    EXPECT_EQ(c.sinY, -935);
}

}  // namespace
}  // namespace orvanth
