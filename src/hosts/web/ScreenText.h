#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/CodePage437.h"
#include "pc/EmulatedPc.h"

namespace orvanth {

// The text screen as plain text for the page: the 80 x 25 characters row by
// row in UTF-8, each row without its trailing blanks and ended by a line
// feed, blank rows at the bottom left out. Screen readers read it, and tests
// of the page check what the screen says through it. Kept in a fixed buffer;
// every PC character takes at most three UTF-8 bytes.
class ScreenText {
public:
    static constexpr std::size_t CAPACITY =
        EmulatedPc::TEXT_ROWS * (EmulatedPc::TEXT_COLUMNS * 3 + 1) + 1;

    // Takes the screen's characters; true when they differ from the last taken.
    bool update(const TextCell* cells) {
        bool changed = !taken_;
        for (std::size_t i = 0; i < characters_.size(); ++i) {
            if (characters_[i] != cells[i].character) {
                characters_[i] = cells[i].character;
                changed = true;
            }
        }
        taken_ = true;
        if (changed) {
            format();
        }
        return changed;
    }

    // Forgets the screen, so that the next update() reports a change.
    void clear() {
        taken_ = false;
        length_ = 0;
        text_[0] = '\0';
    }

    std::string_view text() const { return {text_.data(), length_}; }
    // The text with a terminating NUL, for the page.
    const char* c_str() const { return text_.data(); }

private:
    // The NUL and no-break-space glyphs are blanks; everything else is the
    // character the PC shows.
    static char32_t shown(std::uint8_t code) {
        const char32_t character = cp437::TO_UNICODE[code];
        return character == 0 || character == 0x00A0 ? U' ' : character;
    }

    void put(char32_t character) {
        if (character < 0x80) {
            text_[length_++] = static_cast<char>(character);
        } else if (character < 0x800) {
            text_[length_++] = static_cast<char>(0xC0 | (character >> 6));
            text_[length_++] = static_cast<char>(0x80 | (character & 0x3F));
        } else {
            text_[length_++] = static_cast<char>(0xE0 | (character >> 12));
            text_[length_++] = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            text_[length_++] = static_cast<char>(0x80 | (character & 0x3F));
        }
    }

    void format() {
        length_ = 0;
        std::size_t lengthWithoutBlankRows = 0;
        for (int row = 0; row < EmulatedPc::TEXT_ROWS; ++row) {
            const std::uint8_t* line = &characters_[row * EmulatedPc::TEXT_COLUMNS];
            int used = EmulatedPc::TEXT_COLUMNS;
            while (used > 0 && shown(line[used - 1]) == U' ') {
                --used;
            }
            for (int column = 0; column < used; ++column) {
                put(shown(line[column]));
            }
            text_[length_++] = '\n';
            if (used > 0) {
                lengthWithoutBlankRows = length_;
            }
        }
        length_ = lengthWithoutBlankRows;
        text_[length_] = '\0';
    }

    std::array<std::uint8_t, EmulatedPc::TEXT_ROWS * EmulatedPc::TEXT_COLUMNS> characters_{};
    std::array<char, CAPACITY> text_{};
    std::size_t length_ = 0;
    bool taken_ = false;
};

}  // namespace orvanth
