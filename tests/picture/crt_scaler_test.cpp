// The crt look: scanlines where the picture is high enough for them and
// none below, a colour's hue kept through the scanlines, the spread and the
// glow, and a picture drawn again only where it changed the same as one
// drawn whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "picture/CrtScaler.h"
#include "picture/PictureScalers.h"

namespace {

using orvanth::CrtScaler;
using orvanth::PictureLook;
using orvanth::PictureRect;
using orvanth::PictureScaler;
using orvanth::PictureScalers;
using orvanth::PictureScaling;
using orvanth::PixelRect;
using orvanth::PixelSize;

constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr PixelSize GRAPHICS{320, 200};
constexpr PixelSize TEXT{720, 400};

std::vector<std::uint32_t> filled(PixelSize size, std::uint32_t colour) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(size.width) * size.height, colour);
}

std::vector<std::uint32_t> scaled(PictureScaler& scaler, const std::vector<std::uint32_t>& picture,
                                  PixelSize source, PixelSize target) {
    std::vector<std::uint32_t> out = filled(target, 0xDEADBEEF);
    scaler.scale(picture, source, out.data(), target, target.width);
    return out;
}

int level(std::uint32_t pixel) { return static_cast<int>(pixel & 0xFF); }

// A white picture in areas at and above three rows a scanline (whole and
// fractional: 3, 3.42, 3.6, 4 and 6) shows 400 lit scanlines, each with a
// row lit to nine tenths of full or more, and the 399 gaps between them, each darker than a
// fifth of full on a row of its own at a whole number of rows a scanline
// and than half where a fractional one shares the gap between two rows. Below three rows a scanline
// the look is the scaling's own: every row white.
TEST(CrtScaler, ScanlinesAboveThreeRowsAScanlineAndNoneBelow) {
    for (const PixelSize source : {GRAPHICS, TEXT}) {
        const std::vector<std::uint32_t> white = filled(source, WHITE);
        for (const int height : {1200, 1368, 1440, 1600, 2400}) {
            const PixelSize area{height * 4 / 3, height};
            const std::string where = std::to_string(source.height) + " rows into " +
                                      std::to_string(area.width) + " x " + std::to_string(height);
            const bool wholeRows = height % CrtScaler::SCANLINES == 0;
            PictureScalers scalers;
            PictureScaler& scaler = scalers.forLook(PictureScaling::Sharp, PictureLook::Crt, area);
            EXPECT_TRUE(CrtScaler::showsScanlines(area)) << where;
            const std::vector<std::uint32_t> out = scaled(scaler, white, source, area);
            EXPECT_EQ(scalers.takeNote(), "") << where;
            // Down the middle column: lit runs (at least 2/3 of full) and
            // the dark rows between them.
            int litRuns = 0;
            int gaps = 0;
            bool lit = false;
            int darkest = 255;
            int brightest = 0;
            for (int y = 0; y < height; ++y) {
                const std::uint32_t pixel =
                    out[static_cast<std::size_t>(y) * area.width + area.width / 2];
                ASSERT_EQ(pixel, static_cast<std::uint32_t>(level(pixel)) * 0x010101u)
                    << where << ", row " << y;
                const int l = level(pixel);
                if (l >= 170) {
                    if (!lit) {
                        if (litRuns > 0) {
                            ++gaps;
                            EXPECT_LT(darkest, wholeRows ? 51 : 128)
                                << where << ", gap above row " << y;
                        }
                        ++litRuns;
                        darkest = 255;
                        brightest = 0;
                    }
                    lit = true;
                    brightest = std::max(brightest, l);
                } else {
                    if (lit) {
                        EXPECT_GE(brightest, 230) << where << ", above row " << y;
                    }
                    lit = false;
                    darkest = std::min(darkest, l);
                }
            }
            EXPECT_EQ(litRuns, CrtScaler::SCANLINES) << where;
            EXPECT_EQ(gaps, CrtScaler::SCANLINES - 1) << where;
            // Any 200 rows (from 33 to 67 scanlines) give the same light
            // to within a twentieth, so no band is brighter than another.
            constexpr int BAND = 200;
            long total = 0;
            for (int y = 0; y < height; ++y) {
                total += level(out[static_cast<std::size_t>(y) * area.width]);
            }
            for (int top = 0; top + BAND <= height; top += 7) {
                long band = 0;
                for (int y = top; y < top + BAND; ++y) {
                    band += level(out[static_cast<std::size_t>(y) * area.width]);
                }
                ASSERT_LE(std::abs(band * height - total * BAND) * 20, total * BAND)
                    << where << ", rows from " << top;
            }
        }
        for (const int height : {1199, 1080, 720}) {
            const PixelSize area{height * 4 / 3, height};
            PictureScalers scalers;
            PictureScaler& scaler = scalers.forLook(PictureScaling::Sharp, PictureLook::Crt, area);
            EXPECT_FALSE(CrtScaler::showsScanlines(area));
            for (const std::uint32_t pixel : scaled(scaler, white, source, area)) {
                ASSERT_EQ(pixel, WHITE) << height << " high";
            }
        }
    }
}

// The first fall-back says so once, with the size; drawing with scanlines
// says nothing, and neither does a later fall-back.
TEST(CrtScaler, FallingBackIsSaidOnce) {
    PictureScalers scalers;
    PictureScaler& crt = scalers.forLook(PictureScaling::Nearest, PictureLook::Crt, {1600, 1200});
    EXPECT_EQ(scalers.takeNote(), "");
    PictureScaler& nearest = scalers.forLook(PictureScaling::Nearest, PictureLook::Crt, {960, 720});
    EXPECT_EQ(&nearest, &scalers.forScaling(PictureScaling::Nearest));
    EXPECT_NE(&nearest, &crt);
    EXPECT_EQ(scalers.takeNote(),
              "the crt look draws its scanlines where the picture is at least 1200 pixels high (3 "
              "a scanline); at 960 x 720 it is drawn sharp");
    EXPECT_EQ(scalers.takeNote(), "");
    scalers.forLook(PictureScaling::Nearest, PictureLook::Crt, {1598, 1199});
    EXPECT_EQ(scalers.takeNote(), "");
    EXPECT_EQ(&scalers.forLook(PictureScaling::Sharp, PictureLook::Crt, {1600, 1200}), &crt);
    PictureScalers plain;
    plain.forLook(PictureScaling::Sharp, PictureLook::Sharp, {960, 720});
    EXPECT_EQ(plain.takeNote(), "");
}

// Lines of one colour on black, across, down and as a single pixel, in
// colours with every ratio of components: every pixel the look lights has
// the line's hue (its components in the line's ratio, to the rounding of a
// level or two) and none is brighter than the line. The light spreads: a
// pixel next to the line's own, along and across, is lit but dimmer.
TEST(CrtScaler, ALineKeepsItsHue) {
    struct Shape {
        const char* name;
        PictureRect line;
    };
    constexpr Shape SHAPES[] = {
        {"across", {40, 100, 200, 1}}, {"down", {160, 20, 1, 150}}, {"a pixel", {201, 77, 1, 1}}};
    for (const std::uint32_t colour : {0xFF4010u, 0x40A020u, 0x2040FFu, 0xAA0000u}) {
        const int red = static_cast<int>(colour >> 16);
        const int green = static_cast<int>((colour >> 8) & 0xFF);
        const int blue = static_cast<int>(colour & 0xFF);
        const int strongest = std::max({red, green, blue});
        for (const Shape& shape : SHAPES) {
            for (const PixelSize area : {PixelSize{1600, 1200}, PixelSize{1920, 1440}}) {
                std::vector<std::uint32_t> picture = filled(GRAPHICS, 0);
                for (int y = shape.line.y; y < shape.line.bottom(); ++y) {
                    for (int x = shape.line.x; x < shape.line.right(); ++x) {
                        picture[static_cast<std::size_t>(y) * GRAPHICS.width + x] = colour;
                    }
                }
                CrtScaler scaler;
                const std::vector<std::uint32_t> out = scaled(scaler, picture, GRAPHICS, area);
                int lit = 0;
                for (const std::uint32_t pixel : out) {
                    const int r = static_cast<int>(pixel >> 16);
                    const int g = static_cast<int>((pixel >> 8) & 0xFF);
                    const int b = static_cast<int>(pixel & 0xFF);
                    ASSERT_LE(r, red) << shape.name;
                    ASSERT_LE(g, green) << shape.name;
                    ASSERT_LE(b, blue) << shape.name;
                    const int m = std::max({r, g, b});
                    if (m < 16) {
                        continue;  // too dim for its ratio to be told
                    }
                    ++lit;
                    // Each component as the line's times this pixel's light,
                    // to two levels.
                    for (const auto& [got, was] : {std::pair{r, red}, {g, green}, {b, blue}}) {
                        ASSERT_LE(std::abs(got * strongest - was * m), 2 * strongest)
                            << std::hex << colour << " " << shape.name << ": " << pixel;
                    }
                }
                EXPECT_GT(lit, 0);
            }
        }
    }
    // The spread and the glow: the pixel two columns left of a lit
    // column, and the row just above a lit scanline, get some light.
    std::vector<std::uint32_t> picture = filled(GRAPHICS, 0);
    picture[100 * GRAPHICS.width + 160] = WHITE;
    CrtScaler scaler;
    const PixelSize area{1920, 1440};
    const std::vector<std::uint32_t> out = scaled(scaler, picture, GRAPHICS, area);
    int firstLitRow = area.height;
    int firstLitColumn = area.width;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            if (out[static_cast<std::size_t>(y) * area.width + x] != 0) {
                firstLitRow = std::min(firstLitRow, y);
                firstLitColumn = std::min(firstLitColumn, x);
            }
        }
    }
    EXPECT_EQ(firstLitColumn, 160 * 6 - CrtScaler::SPREAD);
    EXPECT_LT(firstLitRow, 720);  // the pixel's own rows begin at 720
}

// A picture drawn whole, then changed in a few rectangles and drawn again
// only where each reaches, is the picture drawn whole after the change, at
// whole and fractional factors, within a wider target (rows further apart
// than the picture is wide), rectangles at the edges and corners among
// them; and the pixels around the picture are never touched.
TEST(CrtScaler, ChangedPartsDrawnAgainMatchTheWhole) {
    struct Case {
        PixelSize source;
        PixelSize area;
    };
    constexpr Case CASES[] = {{GRAPHICS, {1600, 1200}}, {GRAPHICS, {1920, 1440}},
                              {GRAPHICS, {1824, 1368}}, {TEXT, {1600, 1200}},
                              {TEXT, {1920, 1440}},     {GRAPHICS, {2000, 1500}}};
    std::srand(26);
    for (const Case& c : CASES) {
        const auto random = [](int below) { return std::rand() % below; };
        std::vector<std::uint32_t> before(static_cast<std::size_t>(c.source.width) *
                                          c.source.height);
        for (std::uint32_t& pixel : before) {
            pixel = random(4) == 0 ? static_cast<std::uint32_t>(random(0x1000000)) : 0;
        }
        std::vector<std::uint32_t> after = before;
        const std::vector<PictureRect> changes = {
            {0, 0, 3, 2},
            {c.source.width - 5, c.source.height - 1, 5, 1},
            {c.source.width / 2, 0, 1, c.source.height},
            {7, 90, 120, 9},
            {c.source.width - 1, 13, 1, 1},
            {200, 150, 30, 40},
        };
        for (const PictureRect& change : changes) {
            for (int y = change.y; y < change.bottom(); ++y) {
                for (int x = change.x; x < change.right(); ++x) {
                    std::uint32_t& pixel = after[static_cast<std::size_t>(y) * c.source.width + x];
                    pixel = (pixel ^ 0x804020u) + static_cast<std::uint32_t>(random(64));
                    pixel &= 0xFFFFFFu;
                }
            }
        }
        constexpr int MARGIN = 3;
        const int pitch = c.area.width + 2 * MARGIN;
        const auto drawn = [&](const std::vector<std::uint32_t>& picture,
                               const std::vector<PictureRect>* parts) {
            std::vector<std::uint32_t> target(
                static_cast<std::size_t>(pitch) * (c.area.height + 2 * MARGIN), 0x12345678u);
            std::uint32_t* origin = target.data() + MARGIN * pitch + MARGIN;
            CrtScaler scaler;
            scaler.scale(before, c.source, origin, c.area, pitch);
            if (parts == nullptr) {
                scaler.scale(picture, c.source, origin, c.area, pitch);
            } else {
                for (const PictureRect& part : *parts) {
                    const PixelRect reach = scaler.reachOf(part, c.source, c.area);
                    scaler.scalePart(picture, c.source, origin, c.area, pitch, reach);
                }
            }
            return target;
        };
        const std::vector<std::uint32_t> whole = drawn(after, nullptr);
        const std::vector<std::uint32_t> inParts = drawn(after, &changes);
        const std::string where =
            std::to_string(c.source.width) + " x " + std::to_string(c.source.height) + " into " +
            std::to_string(c.area.width) + " x " + std::to_string(c.area.height);
        for (std::size_t i = 0; i < whole.size(); ++i) {
            ASSERT_EQ(inParts[i], whole[i])
                << where << ", row " << i / pitch << " column " << i % pitch;
        }
        for (int x = 0; x < pitch; ++x) {
            ASSERT_EQ(whole[static_cast<std::size_t>(x)], 0x12345678u) << where;
        }
        // Drawing only the reach of a change, not more, is what makes it
        // cheap: a one-pixel change reaches a few scanlines and columns.
        CrtScaler scaler;
        const PixelRect reach = scaler.reachOf({100, 100, 1, 1}, c.source, c.area);
        EXPECT_LE(reach.width, c.area.width / c.source.width + 2 + 2 * CrtScaler::SPREAD) << where;
        EXPECT_LE(reach.height, 2 * c.area.height / c.source.height + 2) << where;
    }
}

}  // namespace
