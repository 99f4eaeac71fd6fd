// The changed rectangles regrouped for a terminal's pictures: pieces that
// overlap or lie close join, pieces far apart stay apart, and every changed
// pixel stays covered.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/terminal/RegionGroups.h"

namespace orvanth {
namespace {

bool covers(std::span<const PictureRect> groups, const PictureRect& rect) {
    for (const PictureRect& group : groups) {
        if (group.x <= rect.x && group.y <= rect.y && group.right() >= rect.right() &&
            group.bottom() >= rect.bottom()) {
            return true;
        }
    }
    return false;
}

TEST(RegionGroups, JoinsWhatLiesCloseAndKeepsWhatLiesApart) {
    struct Case {
        const char* name;
        std::vector<PictureRect> rects;
        std::int64_t slack;
        std::vector<PictureRect> expected;
    };
    const Case cases[] = {
        {"overlapping join without slack", {{0, 0, 10, 4}, {2, 1, 10, 4}}, 0, {{0, 0, 12, 5}}},
        {"side by side join", {{0, 0, 10, 2}, {10, 0, 10, 2}}, 0, {{0, 0, 20, 2}}},
        {"apart beyond the slack",
         {{0, 0, 4, 4}, {100, 100, 4, 4}},
         100,
         {{0, 0, 4, 4}, {100, 100, 4, 4}}},
        {"within the slack", {{0, 0, 4, 4}, {8, 0, 4, 4}}, 16, {{0, 0, 12, 4}}},
        // The first and last join only once the middle one has grown the first.
        {"a chain joins whole",
         {{0, 0, 4, 2}, {40, 0, 4, 2}, {20, 0, 24, 2}, {4, 0, 16, 2}},
         0,
         {{0, 0, 44, 2}}},
    };
    for (const Case& c : cases) {
        RegionGroups groups;
        const auto joined =
            groups.group(c.rects, c.slack, [](const PictureRect& rect) { return rect; });
        EXPECT_EQ(std::vector<PictureRect>(joined.begin(), joined.end()), c.expected) << c.name;
        for (const PictureRect& rect : c.rects) {
            EXPECT_TRUE(covers(joined, rect)) << c.name;
        }
    }
}

// Each piece is widened first, and the widened pieces are what join: these
// two would not as they are.
TEST(RegionGroups, JoinsThePiecesAsWidened) {
    const std::vector<PictureRect> rects = {{1, 1, 3, 3}, {4, 2, 3, 2}};
    RegionGroups groups;
    const auto same = [](const PictureRect& rect) { return rect; };
    EXPECT_EQ(groups.group(rects, 0, same).size(), 2u);
    const auto toCells = [](const PictureRect& rect) {
        const int left = rect.x / 4 * 4;
        const int top = rect.y / 4 * 4;
        return PictureRect{left, top, rect.right() - left, rect.bottom() - top};
    };
    const auto joined = groups.group(rects, 0, toCells);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0], (PictureRect{0, 0, 7, 4}));
}

}  // namespace
}  // namespace orvanth
