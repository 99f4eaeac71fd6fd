#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvanth {

// UTF-8, the text encoding of today's desktops, terminals and pages: typed
// text arrives in it, and the text screen is shown in it. Only the shortest
// form of each character is accepted, and no surrogate half (U+D800..DFFF)
// or code above U+10FFFF, so that one character has one spelling.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;
    static constexpr std::size_t MAX_BYTES = 4;

    // Writes the character's bytes to `out` and returns how many (1 to 4). A
    // code that is no character (a surrogate half, above U+10FFFF) is
    // written as U+FFFD.
    static std::size_t encode(char32_t character, char* out);
    static void append(std::string& out, char32_t character);

    // How many bytes the character led by `lead` takes: 1 for ASCII, 2 to 4
    // for a lead byte, 0 for a byte that leads no character (a continuation
    // byte; C0 and C1, which could only lead a longer form than needed; F5 to
    // FF, which would lead a code above U+10FFFF).
    static std::size_t sequenceLength(std::uint8_t lead);

    // True when `text` is a character cut short: a lead byte and continuation
    // bytes only, fewer than the lead byte needs. A reader of a stream waits
    // for the rest rather than take it as malformed.
    static bool cutShort(std::string_view text);

    // The character starting at `at`, which moves past it. A malformed
    // sequence (no lead byte, cut short, a longer form than needed, a
    // surrogate half, above U+10FFFF) gives U+FFFD and moves one byte.
    static char32_t next(std::string_view text, std::size_t& at);

    // The one character `text` holds, or nothing when it holds none, several
    // or a malformed one (a key name such as "ArrowLeft" is no character).
    static std::optional<char32_t> single(std::string_view text);
};

}  // namespace orvanth
