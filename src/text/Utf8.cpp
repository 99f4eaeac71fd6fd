/*
 * Converts between characters and their UTF-8 bytes, refusing malformed forms on the way in and
 * replacing codes that are no character on the way out. sequenceLength reads a lead byte, and
 * cutShort and next both build on it, so they agree on which bytes can start a character. single
 * is next run once, with a check that it used up the text. Nothing is kept between calls: the
 * caller holds the position.
 */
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

bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The smallest character each sequence length may hold; anything below is
// an overlong form.
constexpr char32_t SMALLEST_OF_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

std::size_t Utf8::encode(char32_t character, char* out) {
    // Replaced before the length is chosen, so U+D800 is written as the three bytes of U+FFFD.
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
        // The character's bits are split 4, 6 and 6: U+20AC gives E2, 82, AC.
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
    // encode() writes up to MAX_BYTES without asking for the room, so the buffer must hold the
    // longest form.
    char bytes[MAX_BYTES];
    out.append(bytes, encode(character, bytes));
}

std::size_t Utf8::sequenceLength(std::uint8_t lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool Utf8::cutShort(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    const std::size_t length = sequenceLength(static_cast<std::uint8_t>(text[0]));
    // A text as long as its lead byte asks for is not short, whatever its other bytes are; next()
    // judges those.
    if (length == 0 || text.size() >= length) {
        return false;
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!isContinuation(static_cast<std::uint8_t>(text[i]))) {
            return false;
        }
    }
    return true;
}

char32_t Utf8::next(std::string_view text, std::size_t& at) {
    // `at` must lie inside the text: there is no check for its end here.
    const auto lead = static_cast<std::uint8_t>(text[at]);
    const std::size_t length = sequenceLength(lead);
    if (length == 1) {
        ++at;
        return lead;
    }
    // Subtracting from the size, with `at` inside it, cannot wrap round. This test also keeps the
    // loop below within the text.
    if (length == 0 || length > text.size() - at) {
        ++at;
        return REPLACEMENT;
    }
    // The lead byte's own bits: 5 of a 2-byte lead, 4 of a 3-byte, 3 of a 4-byte.
    char32_t c = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<std::uint8_t>(text[at + i]);
        // Only the lead byte is passed over, so a good character straight after a broken one is
        // still read: E2 41 gives U+FFFD, then "A".
        if (!isContinuation(byte)) {
            ++at;
            return REPLACEMENT;
        }
        c = (c << 6) | (byte & 0x3F);
    }
    // E0 80 80 has the right shape but gives 0, below the 0x800 a 3-byte form starts at, and is
    // refused.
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
    // Bytes left over mean several characters, or a malformed sequence of which next() took one
    // byte.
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
