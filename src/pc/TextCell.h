#pragma once

#include <cstdint>

namespace orvanth {

// One cell of the 80 x 25 text screen, as the text-mode video memory holds it.
struct TextCell {
    static constexpr std::uint8_t BLANK = ' ';
    static constexpr std::uint8_t LIGHT_GREY_ON_BLACK = 0x07;

    std::uint8_t character = BLANK;
    std::uint8_t attribute = LIGHT_GREY_ON_BLACK;

    friend bool operator==(const TextCell&, const TextCell&) = default;
};

}  // namespace orvanth
