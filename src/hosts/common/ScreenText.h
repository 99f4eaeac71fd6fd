#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/EmulatedPc.h"
#include "pc/TextCell.h"

namespace orvanth {

// The 80 x 25 text screen as plain UTF-8 text, as every host shows it
// outside the picture: the page's copy for screen readers, the farewell left
// in the terminal, the capture tool's text files. Each character is the one
// the PC's character set shows (code page 437: codes 1..31 are symbols, 0xFF
// the no-break space), NUL's blank glyph a space. Each row goes without its
// trailing spaces and ends in a line feed; blank rows at the foot are left
// out. Kept in a fixed buffer; every PC character takes at most three
// UTF-8 bytes.
class ScreenText {
public:
    static constexpr std::size_t CAPACITY =
        EmulatedPc::TEXT_ROWS * (EmulatedPc::TEXT_COLUMNS * 3 + 1) + 1;

    // The character a PC code shows as text.
    static char32_t shown(std::uint8_t code);

    // Takes the screen's 80 x 25 cells; true when their characters differ
    // from the last taken.
    bool update(const TextCell* cells);
    // Takes the PC's text screen; in the graphics mode, whose text is only
    // pixels, a blank one.
    bool update(const EmulatedPc& pc);
    // Forgets the screen, so that the next update() reports a change.
    void clear();

    std::string_view text() const { return {text_.data(), length_}; }
    // The text with a terminating NUL.
    const char* c_str() const { return text_.data(); }

private:
    void format();

    std::array<std::uint8_t, EmulatedPc::TEXT_ROWS * EmulatedPc::TEXT_COLUMNS> characters_{};
    std::array<char, CAPACITY> text_{};
    std::size_t length_ = 0;
    bool taken_ = false;
};

}  // namespace orvanth
