#include "render/LineClipping.h"

#include <utility>

#include "platform/Platform.h"
#include "render/ClipQuotient.h"

namespace orvanth {

namespace {

constexpr std::int32_t RIGHT_EDGE = Platform::SCREEN_WIDTH - 1;
constexpr std::int32_t BOTTOM_EDGE = Platform::SCREEN_HEIGHT - 1;

enum : unsigned {
    LEFT = 1u,
    RIGHT = 2u,
    ABOVE = 4u,
    BELOW = 8u,
};

unsigned outcode(std::int64_t x, std::int64_t y) {
    unsigned code = 0;
    if (x < 0) {
        code |= LEFT;
    }
    if (x > RIGHT_EDGE) {
        code |= RIGHT;
    }
    if (y < 0) {
        code |= ABOVE;
    }
    if (y > BOTTOM_EDGE) {
        code |= BELOW;
    }
    return code;
}

// Why the loop ends. Each move puts the first point on the edge of a flag it
// has, at the exactly rounded crossing with the line to the second point. The
// second point lacks that flag (else the pair was rejected), so the crossing
// lies between the two ends in both coordinates, and so does its rounding:
// after a move the point stays within the box spanned by its old place and the
// second point. Hence a flag once cleared never returns, and a flag that newly
// appears is one the second point has too, which rejects the pair at the next
// check. A point is thus moved at most once per axis, and the pair is exchanged
// at most once (the point moved in before stays inside), so there are at most
// four moves and five checks.
constexpr int CLIP_PASS_LIMIT = 8;

}  // namespace

std::optional<OnScreenLine> clipLine(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                     std::int32_t y2) {
    // 64 bits for the points being moved: every moved coordinate stays between
    // the original ends, so the narrowing at the end is exact.
    std::int64_t ax = x1, ay = y1, bx = x2, by = y2;
    unsigned codeA = outcode(ax, ay);
    unsigned codeB = outcode(bx, by);
    for (int pass = 0; pass < CLIP_PASS_LIMIT; ++pass) {
        if ((codeA | codeB) == 0) {
            return OnScreenLine(static_cast<std::int32_t>(ax), static_cast<std::int32_t>(ay),
                                static_cast<std::int32_t>(bx), static_cast<std::int32_t>(by));
        }
        if ((codeA & codeB) != 0) {
            return std::nullopt;
        }
        if (codeA == 0) {
            std::swap(ax, bx);
            std::swap(ay, by);
            std::swap(codeA, codeB);
        }
        if ((codeA & (LEFT | RIGHT)) != 0) {
            const std::int64_t edge = (codeA & LEFT) != 0 ? 0 : RIGHT_EDGE;
            ay += roundedQuotient(by - ay, edge - ax, bx - ax);
            ax = edge;
        } else {
            const std::int64_t edge = (codeA & ABOVE) != 0 ? 0 : BOTTOM_EDGE;
            ax += roundedQuotient(bx - ax, edge - ay, by - ay);
            ay = edge;
        }
        codeA = outcode(ax, ay);
    }
    return std::nullopt;  // not reached: see CLIP_PASS_LIMIT
}

}  // namespace orvanth
