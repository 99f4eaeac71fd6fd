// The PC character set as converted from the console fonts: each code must
// show its own code page 437 character, in both faces.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "pc/PcFonts.h"

namespace {

using orvanth::fonts::GLYPHS_8X16;
using orvanth::fonts::GLYPHS_8X8;

struct Face {
    const char* name;
    std::span<const std::uint8_t> glyph(int code) const {
        return height == 16 ? std::span<const std::uint8_t>(GLYPHS_8X16[code])
                            : std::span<const std::uint8_t>(GLYPHS_8X8[code]);
    }
    int height;
};

constexpr Face FACE_8X16{"8x16", 16};
constexpr Face FACE_8X8{"8x8", 8};

void PrintTo(const Face& face, std::ostream* out) { *out << face.name; }

std::uint8_t mirrored(std::uint8_t row) {
    std::uint8_t result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((row >> bit) & 1) {
            result = static_cast<std::uint8_t>(result | (0x80 >> bit));
        }
    }
    return result;
}

bool isBlank(std::span<const std::uint8_t> glyph) {
    for (std::uint8_t row : glyph) {
        if (row != 0) {
            return false;
        }
    }
    return true;
}

bool areMirrorImages(std::span<const std::uint8_t> left, std::span<const std::uint8_t> right) {
    for (std::size_t row = 0; row < left.size(); ++row) {
        if (left[row] != mirrored(right[row])) {
            return false;
        }
    }
    return true;
}

class FontFaceTest : public testing::TestWithParam<Face> {};

// Only NUL, the blank and the no-break space are empty; a code picked through
// a wrong or missing table entry would show up as another blank.
TEST_P(FontFaceTest, OnlyTheThreeBlankCodesAreEmpty) {
    const Face face = GetParam();
    for (int code = 0; code < 256; ++code) {
        const bool expectBlank = code == 0x00 || code == 0x20 || code == 0xFF;
        EXPECT_EQ(isBlank(face.glyph(code)), expectBlank) << "code " << std::hex << code;
    }
}

TEST_P(FontFaceTest, FullBlockFillsTheCell) {
    for (std::uint8_t row : GetParam().glyph(0xDB)) {
        EXPECT_EQ(row, 0xFF);
    }
}

// Characters that are each other's mirror image: a face taken in the wrong
// order, or box-drawing characters picked by the wrong code point, breaks them.
TEST_P(FontFaceTest, MirrorPairsAreMirrorImages) {
    struct Pair {
        int left, right;
    };
    constexpr Pair PAIRS[] = {
        {0x28, 0x29},  // ( )
        {0x3C, 0x3E},  // < >
        {0x5B, 0x5D},  // [ ]
        {0xB4, 0xC3},  // box: right tee, left tee
        {0xB5, 0xC6},  // box: double-single tees
        {0xBF, 0xDA},  // box: corners top right, top left
        {0xC0, 0xD9},  // box: corners bottom left, bottom right
        {0xDD, 0xDE},  // left half block, right half block
        {0xF2, 0xF3},  // greater or equal, less or equal
    };
    const Face face = GetParam();
    for (const Pair& pair : PAIRS) {
        EXPECT_TRUE(areMirrorImages(face.glyph(pair.left), face.glyph(pair.right)))
            << std::hex << pair.left << " / " << pair.right;
    }
}

INSTANTIATE_TEST_SUITE_P(BothFaces, FontFaceTest, testing::Values(FACE_8X16, FACE_8X8),
                         [](const testing::TestParamInfo<Face>& testCase) {
                             return std::string("Face") + testCase.param.name;
                         });

// The 8 x 8 face comes from a code page 865 font, which has o-slash, O-slash
// and the currency sign where code page 437 has the cent sign, the yen sign
// and the right guillemet: those must be the 437 characters.
TEST(Font8x8, ShowsCodePage437WhereCodePage865Differs) {
    EXPECT_TRUE(areMirrorImages(FACE_8X8.glyph(0xAE), FACE_8X8.glyph(0xAF)));  // << >>
    EXPECT_TRUE(areMirrorImages(FACE_8X8.glyph(0x9D), FACE_8X8.glyph(0x9D)));  // yen
    // The cent sign's stroke stands above and below its "c"; an o-slash has
    // its stroke inside the letter's height.
    EXPECT_NE(FACE_8X8.glyph(0x9B)[0], 0);
    EXPECT_NE(FACE_8X8.glyph(0x9B)[7], 0);
}

}  // namespace
