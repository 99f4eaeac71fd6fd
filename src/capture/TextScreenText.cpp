/*
 * Turns text-screen bytes into UTF-8 by looking each one up in the code page 437 table and
 * encoding the code point found there.
 */
#include "capture/TextScreenText.h"

#include "pc/CodePage437.h"

namespace orvanth::capture {

namespace {

void appendCodePoint(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes are the longest form written, enough up to U+FFFF: U+2588 becomes E2 96 88.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

void appendAsUtf8(std::string_view screenBytes, std::string& out) {
    for (char byte : screenBytes) {
        // A plain char may be signed, and bytes from 0x80 up would then index before the table.
        const char32_t shown = cp437::TO_UNICODE[static_cast<unsigned char>(byte)];
        // The NUL glyph is blank; a text file shows that as a space.
        appendCodePoint(shown == 0 ? U' ' : shown, out);
    }
}

}  // namespace orvanth::capture
