// The changed-regions set itself: whatever comes in, what it holds covers
// every changed pixel, and neighbouring changes join into few rectangles.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pc/ChangedRegions.h"

namespace {

using orvanth::ChangedRegions;
using orvanth::PictureRect;

// Past its capacity the set still covers every rectangle added, in whatever
// order they come.
TEST(ChangedRegionsSet, CoversEveryRectangleAddedPastItsCapacity) {
    std::mt19937 random(11);
    int roundsFull = 0;
    for (int round = 0; round < 50; ++round) {
        ChangedRegions regions;
        std::vector<PictureRect> added;
        const int count = 1 + static_cast<int>(random() % (3 * ChangedRegions::CAPACITY));
        // Wide rectangles in odd rounds, small scattered ones (which fill
        // the set) in even ones.
        const bool wide = round % 2 != 0;
        for (int i = 0; i < count; ++i) {
            const int x = static_cast<int>(random() % 300);
            const int y = static_cast<int>(random() % 190);
            const PictureRect r{x, y, 1 + static_cast<int>(random() % (wide ? 320 - x : 8)),
                                1 + static_cast<int>(random() % (wide ? 10 : 3))};
            regions.add(r);
            added.push_back(r);
        }
        ASSERT_LE(regions.rects().size(), std::size_t{ChangedRegions::CAPACITY});
        roundsFull += regions.rects().size() == std::size_t{ChangedRegions::CAPACITY} ? 1 : 0;
        for (const PictureRect& r : added) {
            for (const auto& [px, py] :
                 {std::pair{r.x, r.y}, std::pair{r.right() - 1, r.y},
                  std::pair{r.x, r.bottom() - 1}, std::pair{r.right() - 1, r.bottom() - 1}}) {
                bool covered = false;
                for (const PictureRect& c : regions.rects()) {
                    covered =
                        covered || (px >= c.x && px < c.right() && py >= c.y && py < c.bottom());
                }
                ASSERT_TRUE(covered) << "round " << round << ": (" << px << ", " << py << ")";
            }
        }
    }
    EXPECT_GT(roundsFull, 0) << "no round filled the set";
}

// Changes in neighbouring rows make one rectangle; a whole picture stays
// whole whatever is added to it.
TEST(ChangedRegionsSet, JoinsNeighbouringRowsAndKeepsWhole) {
    ChangedRegions regions;
    regions.add({10, 0, 50, 8});
    regions.add({12, 8, 50, 8});
    regions.add({200, 100, 5, 5});  // far away: a rectangle of its own
    ASSERT_EQ(regions.rects().size(), 2u);
    EXPECT_EQ(regions.rects()[0], (PictureRect{10, 0, 52, 16}));
    // Rows further down leave the first rectangle behind; a change from
    // higher up again still joins it.
    regions.add({200, 150, 5, 2});
    regions.add({14, 16, 48, 4});
    ASSERT_EQ(regions.rects().size(), 3u);
    EXPECT_EQ(regions.rects()[0], (PictureRect{10, 0, 52, 20}));
    regions.setWhole(320, 200);
    regions.add({1, 1, 1, 1});
    ASSERT_EQ(regions.rects().size(), 1u);
    EXPECT_TRUE(regions.whole());
}

}  // namespace
