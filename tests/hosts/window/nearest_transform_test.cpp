#include <gtest/gtest.h>

#include <optional>

#include "hosts/window/video/NearestTransform.h"
#include "picture/NearestScaler.h"

namespace orvanth {
namespace {

// The first target pixel at which the X server, with `transform`, would read
// another source pixel than the nearest scaler; -1 when none does.
int firstWrongPixel(const NearestTransform& transform, int targetLength, int sourceLength) {
    for (int t = 0; t < targetLength; ++t) {
        if (transform.sourceIndex(t) != NearestScaler::sourceIndex(t, targetLength, sourceLength)) {
            return t;
        }
    }
    return -1;
}

// Every pair found picks every pixel as the nearest scaler does, over the
// window sizes a desktop gives, for the graphics and text screens' widths
// and heights; whole factors (the integer scaling) are always found.
TEST(NearestTransform, PicksTheNearestScalersPixelsWhereverFound) {
    for (const int source : {320, 200, 720, 400}) {
        int found = 0;
        for (int target = 100; target <= 4000; ++target) {
            const std::optional<NearestTransform> transform =
                NearestTransform::find(target, source);
            if (!transform) {
                continue;
            }
            ++found;
            ASSERT_EQ(firstWrongPixel(*transform, target, source), -1)
                << target << " pixels from " << source;
        }
        EXPECT_GT(found, 0) << source;
        for (int factor = 1; factor <= 16; ++factor) {
            EXPECT_TRUE(NearestTransform::find(factor * source, source).has_value())
                << source << " x " << factor;
        }
    }
}

// The sizes the window is measured at, and the first the program opens on
// common desktops, are scaled by the server.
TEST(NearestTransform, CommonWindowSizesAreFound) {
    struct Case {
        int target;
        int source;
    };
    const Case cases[] = {{960, 320}, {720, 200}, {1920, 320}, {1440, 200},
                          {960, 720}, {720, 400}, {1920, 720}, {1440, 400}};
    for (const Case& c : cases) {
        EXPECT_TRUE(NearestTransform::find(c.target, c.source).has_value())
            << c.target << " from " << c.source;
    }
}

// Where the true ratio, rounded to 1/65536, would move a centre across a
// boundary whatever the offset, there is none, and the picture is scaled
// on the processor; so is a picture with no pixels.
TEST(NearestTransform, NoneWhereNoPairPicksEveryPixel) {
    EXPECT_FALSE(NearestTransform::find(794, 320).has_value());
    EXPECT_FALSE(NearestTransform::find(0, 320).has_value());
    EXPECT_FALSE(NearestTransform::find(960, 0).has_value());
}

}  // namespace
}  // namespace orvanth
