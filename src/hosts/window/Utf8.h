#pragma once

#include <string>
#include <string_view>

namespace orvanth {

// The text encoding of the desktop: typed text arrives in it and the
// terminal shows it.
class Utf8 {
public:
    static void append(std::string& out, char32_t character);
    // The character starting at `at`, which moves past it. A malformed or cut
    // sequence gives U+FFFD and moves one byte.
    static char32_t next(std::string_view text, std::size_t& at);
};

}  // namespace orvanth
