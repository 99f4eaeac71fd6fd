#include "text/Utf8.h"

#include <cstdint>

namespace orvanth {

namespace {

constexpr char32_t LAST_CHARACTER = 0x10FFFF;
constexpr char32_t FIRST_SURROGATE = 0xD800;
constexpr char32_t LAST_SURROGATE = 0xDFFF;

bool isCharacter(char32_t c) {
    return c <= LAST_CHARACTER && (c < FIRST_SURROGATE || c > LAST_SURROGATE);
}

// The smallest character each sequence length may hold; anything below is
// an overlong form.
constexpr char32_t SMALLEST_OF_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

std::size_t Utf8::encode(char32_t character, char* out) {
    const char32_t c = isCharacter(character) ? character : REPLACEMENT;
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

void Utf8::append(std::string& out, char32_t character) {
    char bytes[MAX_BYTES];
    out.append(bytes, encode(character, bytes));
}

char32_t Utf8::next(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        ++at;
        return REPLACEMENT;
    }
    if (length > text.size() - at) {
        ++at;
        return REPLACEMENT;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<std::uint8_t>(text[at + i]);
        if ((byte & 0xC0) != 0x80) {
            ++at;
            return REPLACEMENT;
        }
        c = (c << 6) | (byte & 0x3F);
    }
    if (c < SMALLEST_OF_LENGTH[length] || !isCharacter(c)) {
        ++at;
        return REPLACEMENT;
    }
    at += length;
    return c;
}

std::optional<char32_t> Utf8::single(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::size_t at = 0;
    const char32_t c = next(text, at);
    if (at != text.size()) {
        return std::nullopt;
    }
    // A lone U+FFFD typed as such is a character; one made of a bad byte is not.
    if (c == REPLACEMENT && text != "\xEF\xBF\xBD") {
        return std::nullopt;
    }
    return c;
}

}  // namespace orvanth
