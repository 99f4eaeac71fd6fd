#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "PixelGrid.h"
#include "render/LineClipping.h"
#include "render/LineDrawer.h"

namespace orvanth {
namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr std::int32_t INT32_LOW = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t INT32_HIGH = std::numeric_limits<std::int32_t>::max();

Pixels drawnPixels(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    PixelGrid grid;
    drawLine(grid, x1, y1, x2, y2, 9);
    return grid.lit();
}

struct RasterCase {
    std::int32_t x1, y1, x2, y2;
    Pixels pixels;
};

TEST(LineDrawingTest, StepsToTheMinorAxisAQuarterEarly) {
    const std::vector<RasterCase> cases = {
        {0, 0, 4, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {0, 0, 8, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}},
        {0, 0, 7, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}}},
        {0, 0, 1, 4, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
        // Drawn toward larger x: the same pixels as (315, 198)-(319, 199).
        {319, 199, 315, 198, {{315, 198}, {316, 199}, {317, 199}, {318, 199}, {319, 199}}},
        {315, 198, 319, 199, {{315, 198}, {316, 199}, {317, 199}, {318, 199}, {319, 199}}},
        // Rising toward larger x steps y by -1.
        {0, 5, 4, 4, {{0, 5}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}},
        {3, 3, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {10, 20, 10, 20, {{10, 20}}},
        {5, 7, 1, 7, {{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}}},
        {6, 9, 6, 6, {{6, 6}, {6, 7}, {6, 8}, {6, 9}}},
        // Clipped to (0, 0)-(2, 1) first.
        {-1, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
        {-5, 3, -1, 8, {}},       // both left of the screen
        {10, 200, 300, 250, {}},  // both below it
    };
    for (const RasterCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ")");
        EXPECT_EQ(drawnPixels(c.x1, c.y1, c.x2, c.y2), c.pixels);
    }
}

// Pixel k along the major axis is floor(k * minor / major + 3/4) along the
// minor one, for every on-screen line: checked against that formula directly.
TEST(LineDrawingTest, MatchesTheQuarterOffsetFormulaOnScreen) {
    std::mt19937 random(1991);
    std::uniform_int_distribution<int> xs(0, 319);
    std::uniform_int_distribution<int> ys(0, 199);
    for (int n = 0; n < 300; ++n) {
        int x1 = xs(random), y1 = ys(random), x2 = xs(random), y2 = ys(random);
        if (n % 3 == 0) {
            x2 = std::min(319, x1 + (n % 17));  // short and steep lines too
        }
        SCOPED_TRACE(testing::Message() << x1 << "," << y1 << " " << x2 << "," << y2);
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int adx = x2 - x1;
        const int ady = std::abs(y2 - y1);
        const int yStep = y2 >= y1 ? 1 : -1;
        Pixels expected;
        if (adx == 0 || ady == 0) {
            for (int x = x1; x <= x2; ++x) {
                for (int k = 0; k <= ady; ++k) {
                    expected.insert({x, y1 + yStep * k});
                }
            }
        } else if (ady < adx) {
            for (int k = 0; k <= adx; ++k) {
                expected.insert({x1 + k, y1 + yStep * ((4 * k * ady + 3 * adx) / (4 * adx))});
            }
        } else {
            for (int k = 0; k <= ady; ++k) {
                expected.insert({x1 + (4 * k * adx + 3 * ady) / (4 * ady), y1 + yStep * k});
            }
        }
        EXPECT_EQ(drawnPixels(x1, y1, x2, y2), expected);
    }
}

// Records the pixels of a line in the order they are set.
struct PixelTrail {
    std::vector<std::pair<int, int>> pixels;
    void setPixel(int x, int y, std::uint8_t) { pixels.emplace_back(x, y); }
};

// The stepping rule as the error term states it: 4 * minor - major to start,
// a step along the major axis alone while it is negative, along both axes
// otherwise. The drawer must set the same pixels for every slope a line on
// the screen can have, whichever way it runs in y.
TEST(LineDrawingTest, EveryOnScreenSlopeFollowsTheErrorTermRule) {
    PixelTrail drawn;
    std::vector<std::pair<int, int>> expected;
    int mismatches = 0;
    for (int adx = 1; adx <= 319; ++adx) {
        for (int ady = 1; ady <= 199; ++ady) {
            for (int yStep : {1, -1}) {
                const int ya = yStep > 0 ? 0 : 199;
                const bool xMajor = ady < adx;
                const int major = xMajor ? adx : ady;
                const int minor = xMajor ? ady : adx;
                expected.clear();
                int error = 4 * minor - major;
                for (int k = 0, x = 0, y = ya; k <= major; ++k) {
                    expected.emplace_back(x, y);
                    if (error < 0) {
                        error += 4 * minor;
                    } else {
                        error += 4 * (minor - major);
                        xMajor ? y += yStep : ++x;
                    }
                    xMajor ? ++x : y += yStep;
                }
                drawn.pixels.clear();
                drawLine(drawn, 0, ya, adx, ya + yStep * ady, 1);
                if (drawn.pixels != expected && ++mismatches <= 5) {
                    ADD_FAILURE() << "slope " << adx << " by " << yStep * ady;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

struct ClippedEnds {
    bool visible;
    std::int32_t xa, ya, xb, yb;
};

struct ClipCase {
    const char* what;
    std::int32_t x1, y1, x2, y2;
    ClippedEnds clipped;
};

TEST(LineClippingTest, MovesTheFirstOutsidePointOntoItsFirstEdge) {
    const ClipCase cases[] = {
        {"half rounds away from zero", -1, 0, 1, 1, {true, 0, 1, 1, 1}},
        {"negative half rounds down", -3, 5, 3, 0, {true, 0, 2, 3, 0}},
        {"positive half rounds up", -3, 0, 3, 5, {true, 0, 3, 3, 5}},
        {"a third rounds to 0", -1, 0, 2, 1, {true, 0, 0, 2, 1}},
        {"both need clipping", -51, -932, 1030, 1883, {true, 319, 31, 307, 0}},
        {"same ends the other way round", 1030, 1883, -51, -932, {true, 307, 0, 319, 32}},
        {"inside first is exchanged", 5, 5, -5, 5, {true, 0, 5, 5, 5}},
        {"both inside unchanged", 3, 4, 300, 190, {true, 3, 4, 300, 190}},
        {"both left", -5, 0, -1, 100, {false, 0, 0, 0, 0}},
        {"both below", 0, 200, 319, 5000, {false, 0, 0, 0, 0}},
        {"passes outside the corner", -10, 5, 5, -10, {false, 0, 0, 0, 0}},
        {"corner to corner", -1, -1, 320, 200, {true, 319, 199, 0, 0}},
        {"full-range horizontal", INT32_LOW, 100, INT32_HIGH, 100, {true, 319, 100, 0, 100}},
        {"full-range diagonal",
         INT32_LOW,
         INT32_LOW,
         INT32_HIGH,
         INT32_HIGH,
         {true, 199, 199, 0, 0}},
        // The lines of the first three cases, extended hundreds of millions
        // of pixels: the same exactly rounded crossings.
        {"far half away from zero", -200000001, -100000000, 1, 1, {true, 0, 1, 1, 1}},
        {"far negative half", -1800000003, 1500000005, 3, 0, {true, 0, 2, 3, 0}},
        {"far positive half", -1800000003, -1500000000, 3, 5, {true, 0, 3, 3, 5}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<OnScreenLine> got = clipLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(got.has_value(), c.clipped.visible);
        if (got && c.clipped.visible) {
            EXPECT_EQ(got->xa(), c.clipped.xa);
            EXPECT_EQ(got->ya(), c.clipped.ya);
            EXPECT_EQ(got->xb(), c.clipped.xb);
            EXPECT_EQ(got->yb(), c.clipped.yb);
        }
    }
}

// A clipped line is drawn from its clipped ends, so the order of the ends
// can change which pixels it lights: one more pixel on row 32 here.
TEST(LineClippingTest, OrderOfEndsDecidesTheClippedPixels) {
    const Pixels forward = drawnPixels(-51, -932, 1030, 1883);
    const Pixels backward = drawnPixels(1030, 1883, -51, -932);
    EXPECT_NE(forward, backward);
    EXPECT_EQ(forward, drawnPixels(319, 31, 307, 0));
    EXPECT_EQ(backward, drawnPixels(307, 0, 319, 32));
}

// Ends anywhere in the 32-bit range: clipping finishes, keeps its result on
// the screen, and drawing sets no pixel outside it (the grid fails the test
// on any such write).
TEST(LineClippingTest, FarEndsNeverLeaveTheScreen) {
    std::mt19937 random(4711);
    std::uniform_int_distribution<std::int32_t> anywhere(INT32_LOW, INT32_HIGH);
    std::uniform_int_distribution<std::int32_t> near(-400, 720);
    PixelGrid grid;
    int visible = 0;
    for (int n = 0; n < 20000; ++n) {
        // Mix huge, moderate and near ends so that many lines cross the screen.
        auto pick = [&](int kind) {
            switch (kind) {
                case 0:
                    return anywhere(random);
                case 1:
                    return near(random);
                default:
                    return static_cast<std::int32_t>(anywhere(random) / 65536);
            }
        };
        const std::int32_t x1 = pick(n % 3), y1 = pick((n / 3) % 3);
        const std::int32_t x2 = pick((n / 9) % 3), y2 = pick((n / 27) % 3);
        if (const std::optional<OnScreenLine> c = clipLine(x1, y1, x2, y2)) {
            ++visible;
            ASSERT_TRUE(c->xa() >= 0 && c->xa() <= 319 && c->ya() >= 0 && c->ya() <= 199 &&
                        c->xb() >= 0 && c->xb() <= 319 && c->yb() >= 0 && c->yb() <= 199)
                << x1 << "," << y1 << " " << x2 << "," << y2;
        }
        drawLine(grid, x1, y1, x2, y2, 1);
    }
    EXPECT_GT(visible, 1000);
    EXPECT_EQ(grid.offScreenWrites, 0);
}

// Erasing draws the same line again in colour 0; it must set exactly the
// pixels the first drawing set, clipped or not.
TEST(LineDrawingTest, DrawingAgainInBlackRestoresBlack) {
    struct Ends {
        std::int32_t x1, y1, x2, y2;
    };
    const Ends lines[] = {
        {17, 116, 335, 108},     {319, 199, 315, 198},        {-51, -932, 1030, 1883},
        {1030, 1883, -51, -932}, {-855823, 684886, 160, 100}, {INT32_LOW, 7, INT32_HIGH, 190},
    };
    for (const Ends& l : lines) {
        PixelGrid grid;
        drawLine(grid, l.x1, l.y1, l.x2, l.y2, 37);
        EXPECT_FALSE(grid.allBlack());
        drawLine(grid, l.x1, l.y1, l.x2, l.y2, 0);
        EXPECT_TRUE(grid.allBlack()) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
    }
}

}  // namespace
}  // namespace orvanth
