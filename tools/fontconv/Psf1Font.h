#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvanth::fontconv {

// A console bitmap font in the PSF version 1 format: 256 or 512 glyphs, eight
// pixels wide, one byte per row, and optionally a table that names the
// Unicode characters each glyph shows.
class Psf1Font {
public:
    // Reads an uncompressed PSF1 file. Throws std::runtime_error naming the
    // file and what is wrong with it.
    static Psf1Font load(const std::string& path);

    int glyphCount() const { return glyphCount_; }
    int height() const { return height_; }
    bool hasUnicodeTable() const { return !glyphOfCharacter_.empty(); }

    // The rows of glyph `index`, top row first.
    const std::uint8_t* glyph(int index) const { return &rows_[index * height_]; }
    // The glyph the Unicode table gives for a single character, if any.
    std::optional<int> glyphFor(char32_t character) const;

private:
    int glyphCount_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rows_;
    std::map<char32_t, int> glyphOfCharacter_;
};

}  // namespace orvanth::fontconv
