/*
 * Checks wrap16 against a table of 32-bit inputs, each paired with the 16-bit value it must come
 * out as.
 */
#include "geometry/Int16.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orvanth {
namespace {

TEST(Wrap16Test, NarrowsModulo65536AsTwosComplement) {
    struct Case {
        std::int32_t value;
        std::int16_t wrapped;
    };
    // Values just past either end land 65536 away: 32770 - 65536 = -32766, and -32771 + 65536 =
    // 32765.
    const Case cases[] = {
        {0, 0},
        {-1, -1},
        {32767, 32767},
        {32768, -32768},
        {-32768, -32768},
        {-32769, 32767},
        {65535, -1},
        {65536, 0},
        {32765 + 5, -32766},  // speed raised past the top by a key press
        {-32766 - 5, 32765},
        {2147483647, -1},
        {-2147483647 - 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrap16(c.value), c.wrapped) << c.value;
    }
}

}  // namespace
}  // namespace orvanth
