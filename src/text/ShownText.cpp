/*
 * Turns raw bytes into printable ASCII in one loop, which both public functions share and which
 * differs between them only in how it treats a double quote.
 */
#include "text/ShownText.h"

namespace orvanth {

namespace {

std::string shown(std::string_view text, std::size_t limit, bool quoted) {
    constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
    std::string out;
    // The limit counts bytes read, not characters written: 60 control bytes become 240 characters.
    const std::size_t kept = text.size() < limit ? text.size() : limit;
    for (std::size_t i = 0; i < kept; ++i) {
        // Where char is signed, a byte such as 0xE9 would be negative and index outside
        // HEX_DIGITS.
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += quoted ? "\\\"" : "\"";
                break;
            default:
                if (byte >= 0x20 && byte < 0x7F) {
                    out += static_cast<char>(byte);
                } else {
                    out += "\\x";
                    // 0xE9 gives its high half E, then its low half 9.
                    out += HEX_DIGITS[byte >> 4];
                    out += HEX_DIGITS[byte & 0x0F];
                }
        }
    }
    // A text of just `limit` bytes is whole and gets no dots.
    if (kept < text.size()) {
        out += "...";
    }
    return out;
}

}  // namespace

std::string shownText(std::string_view text, std::size_t limit) {
    return shown(text, limit, false);
}

std::string quotedText(std::string_view text) {
    std::string quoted = "\"";
    quoted += shown(text, SHOWN_TEXT_LIMIT, true);
    quoted += '"';
    return quoted;
}

}  // namespace orvanth
