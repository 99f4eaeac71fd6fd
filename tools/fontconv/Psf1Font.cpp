/*
 * Turns a PSF1 file into glyph rows and a map from characters to glyph numbers. Loading reads the
 * whole file into memory, checks the header, copies the bitmap and then walks the optional Unicode
 * table behind it. Sizes are checked before the bytes they cover are read, and any mismatch
 * throws, so a caller never receives a half-filled font. Lookups afterwards use only the map.
 */
#include "Psf1Font.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace orvanth::fontconv {

namespace {

constexpr std::uint8_t MAGIC_0 = 0x36;
constexpr std::uint8_t MAGIC_1 = 0x04;
constexpr std::uint8_t MODE_512_GLYPHS = 0x01;
constexpr std::uint8_t MODE_HAS_TABLE = 0x02;
constexpr std::uint8_t MODE_HAS_SEQUENCES = 0x04;
constexpr int HEADER_SIZE = 4;
constexpr char32_t TABLE_SEQUENCE_START = 0xFFFE;
constexpr char32_t TABLE_GLYPH_END = 0xFFFF;

[[noreturn]] void fail(const std::string& path, const std::string& why) {
    throw std::runtime_error(path + ": " + why);
}

}  // namespace

Psf1Font Psf1Font::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(path, "cannot be opened");
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // The size is tested first, because the short circuit keeps the later tests from reading past
    // the end of a tiny file.
    if (bytes.size() < HEADER_SIZE || bytes[0] != MAGIC_0 || bytes[1] != MAGIC_1) {
        fail(path, "is not a PSF1 font (it must start with the bytes 36 04)");
    }
    const std::uint8_t mode = bytes[2];
    Psf1Font font;
    font.glyphCount_ = (mode & MODE_512_GLYPHS) != 0 ? 512 : 256;
    font.height_ = bytes[3];
    // With one byte per row, the height is also the bytes per glyph: 256 glyphs of 16 rows take
    // 4096 bytes.
    const std::size_t glyphBytes = static_cast<std::size_t>(font.glyphCount_) * font.height_;
    if (font.height_ == 0 || bytes.size() < HEADER_SIZE + glyphBytes) {
        fail(path, "is shorter than its header says");
    }
    font.rows_.assign(bytes.begin() + HEADER_SIZE, bytes.begin() + HEADER_SIZE + glyphBytes);

    // Either bit means a table follows. Without one the map stays empty and glyphFor finds
    // nothing.
    if ((mode & (MODE_HAS_TABLE | MODE_HAS_SEQUENCES)) == 0) {
        return font;
    }
    // Per glyph: 16-bit little-endian characters, then optional sequences
    // (each introduced by FFFE), then FFFF. Only the single characters before
    // any sequence name the glyph on their own.
    std::size_t at = HEADER_SIZE + glyphBytes;
    for (int glyph = 0; glyph < font.glyphCount_; ++glyph) {
        // Once set, this holds until the glyph's end mark, so the members of every sequence are
        // skipped, not just the first.
        bool inSequences = false;
        for (;;) {
            // Every glyph needs its own end mark, so a table that stops before the last glyph's
            // mark is an error.
            if (at + 2 > bytes.size()) {
                fail(path, "has a Unicode table that ends early");
            }
            // The low byte comes first: the bytes 41 00 give 0x0041, the letter A.
            const char32_t value = static_cast<char32_t>(bytes[at] | (bytes[at + 1] << 8));
            at += 2;
            if (value == TABLE_GLYPH_END) {
                break;
            }
            if (value == TABLE_SEQUENCE_START) {
                inSequences = true;
            } else if (!inSequences) {
                font.glyphOfCharacter_.emplace(value, glyph);  // the first glyph named wins
            }
        }
    }
    return font;
}

std::optional<int> Psf1Font::glyphFor(char32_t character) const {
    const auto found = glyphOfCharacter_.find(character);
    if (found == glyphOfCharacter_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace orvanth::fontconv
