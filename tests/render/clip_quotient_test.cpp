#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "render/ClipQuotient.h"

namespace orvanth {
namespace {

// An unsigned 128-bit number as two 64-bit halves, with just the schoolbook
// operations the reference needs: built from 32-bit limbs, no wide type.
struct U128 {
    std::uint64_t high = 0, low = 0;
};

U128 multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    U128 r;
    r.low = (middle << 32) | (p00 & 0xFFFFFFFFu);
    r.high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    return r;
}

// Long division one bit at a time: quotient (must fit 64 bits) and remainder.
void divide(U128 n, std::uint64_t d, std::uint64_t& quotient, std::uint64_t& remainder) {
    quotient = 0;
    remainder = 0;
    for (int bit = 127; bit >= 0; --bit) {
        const std::uint64_t next = bit >= 64 ? (n.high >> (bit - 64)) & 1u : (n.low >> bit) & 1u;
        const bool carry = (remainder >> 63) != 0;
        remainder = (remainder << 1) | next;
        quotient <<= 1;
        if (carry || remainder >= d) {
            remainder -= d;
            quotient |= 1u;
        }
    }
}

std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// a * b / d to the nearest integer, halves away from zero: the remainder is
// compared with what is left of the divisor, so no doubling can overflow.
std::int64_t referenceQuotient(std::int64_t a, std::int64_t b, std::int64_t d) {
    std::uint64_t q = 0, r = 0;
    const std::uint64_t dm = magnitude(d);
    divide(multiply(magnitude(a), magnitude(b)), dm, q, r);
    if (r >= dm - r) {
        ++q;
    }
    const bool negative = ((a < 0) != (b < 0)) != (d < 0) && q != 0;
    return negative ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q);
}

struct QuotientCase {
    std::int64_t a, b, d, q;
};

TEST(ClipQuotientTest, HandComputedRoundings) {
    const std::int64_t two31 = std::int64_t{1} << 31;
    const std::int64_t two32 = std::int64_t{1} << 32;
    const QuotientCase cases[] = {
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {1, -1, 2, -1},
        {-1, -1, 2, 1},
        {5, 3, 6, 3},
        {-5, 3, 6, -3},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {-2, 1, 3, -1},
        {7, 3, -2, -11},
        {0, 123, 7, 0},
        {6, 6, 6, 6},
        {100000001, 200000001, 200000002, 100000001},
        // 2^63 - 2^31 over 2^32 is 2^31 - 1/2 exactly: doubling the
        // numerator to round it needs more than 64 bits.
        {two32 - 1, two31, two32, two31},
        {two32 - 1, -two31, two32, -two31},
        {two32 - 1, two31 + 319, two32 - 1, two31 + 319},
    };
    for (const QuotientCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.b << " / " << c.d);
        EXPECT_EQ(roundedQuotient(c.a, c.b, c.d), c.q);
        EXPECT_EQ(referenceQuotient(c.a, c.b, c.d), c.q);
    }
}

// The clipper divides a coordinate difference times the distance to an edge
// by the other difference, where the distance is at most the divisor. Random
// ends across the whole 32-bit range, against the reference.
TEST(ClipQuotientTest, MatchesExactReferenceForRandomFullRangeEnds) {
    std::mt19937_64 random(20260101);
    std::uniform_int_distribution<std::int32_t> anywhere(std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max());
    const std::int64_t edges[] = {0, 199, 319};
    for (int n = 0; n < 20000; ++n) {
        const std::int64_t x1 = anywhere(random), y1 = anywhere(random);
        const std::int64_t x2 = anywhere(random), y2 = anywhere(random);
        const std::int64_t edge = edges[n % 3];
        const std::int64_t along = y2 - y1;
        const std::int64_t toEdge = edge - x1;
        const std::int64_t across = x2 - x1;
        if (across == 0 || magnitude(toEdge) > magnitude(across)) {
            continue;  // the edge does not lie between the ends: never clipped to
        }
        ASSERT_EQ(roundedQuotient(along, toEdge, across), referenceQuotient(along, toEdge, across))
            << along << " * " << toEdge << " / " << across;
    }
}

}  // namespace
}  // namespace orvanth
