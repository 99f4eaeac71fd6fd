// Sharp pixels put together as a display that scales by nearest pixels puts
// them together: the pure rows from the picture, the blended ones from the
// picture of blended rows scaled across, both by the nearest scaler's
// choice of pixel. Whole pictures and a changed part, which must update
// every blended row the part reaches and no more than its columns.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "picture/ChangedArea.h"
#include "picture/NearestScaler.h"
#include "picture/SharpRows.h"
#include "picture/SharpScaler.h"

namespace {

using orvanth::NearestScaler;
using orvanth::PictureRect;
using orvanth::PixelRect;
using orvanth::PixelSize;
using orvanth::SharpRows;
using orvanth::SharpScaler;

std::vector<std::uint32_t> randomPicture(PixelSize size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(size.width) * size.height);
    for (std::uint32_t& pixel : picture) {
        pixel = random() & 0xFFFFFF;
    }
    return picture;
}

// The target rows `rows` of `window` as the display composes them: each run
// of pure rows from `picture`, each run of blended rows from `blendedRows`,
// the columns and (for pure rows) the rows picked as the nearest scaler picks
// them.
void compose(const SharpRows& split, const std::vector<std::uint32_t>& picture,
             const std::vector<std::uint32_t>& blendedRows, PixelSize source, PixelSize target,
             const PixelRect& rows, std::vector<std::uint32_t>& window) {
    split.forRuns(rows.y, rows.y + rows.height, [&](int from, int to, bool blended) {
        for (int y = from; y < to; ++y) {
            const std::uint32_t* line =
                blended ? &blendedRows[static_cast<std::size_t>(y) * source.width]
                        : &picture[static_cast<std::size_t>(NearestScaler::sourceIndex(
                                       y, target.height, source.height)) *
                                   source.width];
            for (int x = rows.x; x < rows.x + rows.width; ++x) {
                window[static_cast<std::size_t>(y) * target.width + x] =
                    line[NearestScaler::sourceIndex(x, target.width, source.width)];
            }
        }
    });
}

struct Sizes {
    PixelSize source;
    PixelSize target;
};

// The graphics screen in the first window (3 x 3.6) and at twice its size
// (6 x 7.2), whole both ways, rows of 1.25 and 2.7 (the text screen), and
// fewer rows than the source's.
constexpr Sizes SIZES[] = {
    {{320, 200}, {960, 720}}, {{320, 200}, {1920, 1440}}, {{320, 200}, {640, 400}},
    {{320, 200}, {640, 250}}, {{720, 400}, {1440, 1080}}, {{320, 200}, {960, 150}},
    {{7, 5}, {21, 13}},
};

TEST(SharpRows, ApplyOnlyWhereEveryColumnIsPure) {
    EXPECT_TRUE(SharpRows::apply({320, 200}, {960, 720}));
    EXPECT_TRUE(SharpRows::apply({320, 200}, {320, 100}));
    EXPECT_FALSE(SharpRows::apply({320, 200}, {1000, 750}));
    EXPECT_FALSE(SharpRows::apply({320, 200}, {160, 100}));
    EXPECT_FALSE(SharpRows::apply({0, 0}, {960, 720}));
}

TEST(SharpRows, ComposeTheSharpScalersPictureWhole) {
    for (const Sizes& sizes : SIZES) {
        SCOPED_TRACE(testing::Message() << sizes.target.width << "x" << sizes.target.height);
        ASSERT_TRUE(SharpRows::apply(sizes.source, sizes.target));
        const std::vector<std::uint32_t> picture = randomPicture(sizes.source, 7);
        std::vector<std::uint32_t> expected(static_cast<std::size_t>(sizes.target.width) *
                                            sizes.target.height);
        SharpScaler().scale(picture, sizes.source, expected.data(), sizes.target,
                            sizes.target.width);

        SharpRows split;
        split.layOut(sizes.source, sizes.target);
        std::vector<std::uint32_t> blendedRows(
            static_cast<std::size_t>(sizes.source.width) * sizes.target.height, 0xDEADBEEF);
        split.blend(picture, 0, sizes.source.width, 0, sizes.target.height, blendedRows.data());
        std::vector<std::uint32_t> window(expected.size(), 0xDEADBEEF);
        compose(split, picture, blendedRows, sizes.source, sizes.target,
                {0, 0, sizes.target.width, sizes.target.height}, window);
        EXPECT_EQ(window, expected);
    }
}

TEST(SharpRows, AChangedPartUpdatesEveryRowItReaches) {
    // Parts at the edges and inside, one row high and several, so that the
    // rows blended with the row above or below the part are among them.
    constexpr PictureRect PARTS[] = {
        {0, 0, 5, 1}, {100, 37, 40, 2}, {13, 64, 1, 7}, {300, 198, 20, 2}, {0, 0, 320, 200},
    };
    for (const Sizes& sizes : SIZES) {
        if (sizes.source.width != 320) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << sizes.target.width << "x" << sizes.target.height);
        SharpRows split;
        split.layOut(sizes.source, sizes.target);
        std::vector<std::uint32_t> picture = randomPicture(sizes.source, 1);
        std::vector<std::uint32_t> blendedRows(
            static_cast<std::size_t>(sizes.source.width) * sizes.target.height, 0xDEADBEEF);
        split.blend(picture, 0, sizes.source.width, 0, sizes.target.height, blendedRows.data());
        std::vector<std::uint32_t> window(static_cast<std::size_t>(sizes.target.width) *
                                          sizes.target.height);
        compose(split, picture, blendedRows, sizes.source, sizes.target,
                {0, 0, sizes.target.width, sizes.target.height}, window);

        const std::vector<std::uint32_t> other = randomPicture(sizes.source, 2);
        for (const PictureRect& part : PARTS) {
            SCOPED_TRACE(testing::Message() << "part at " << part.x << "," << part.y);
            for (int y = part.y; y < part.bottom(); ++y) {
                for (int x = part.x; x < part.right(); ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * sizes.source.width + x;
                    picture[at] = other[at];
                }
            }
            const PixelRect reach = orvanth::changedWindowArea(
                part, sizes.source, {0, 0, sizes.target.width, sizes.target.height});
            split.blend(picture, part.x, part.width, reach.y, reach.y + reach.height,
                        blendedRows.data());
            compose(split, picture, blendedRows, sizes.source, sizes.target, reach, window);
            std::vector<std::uint32_t> expected(window.size());
            SharpScaler().scale(picture, sizes.source, expected.data(), sizes.target,
                                sizes.target.width);
            ASSERT_EQ(window, expected);
        }
    }
}

}  // namespace
