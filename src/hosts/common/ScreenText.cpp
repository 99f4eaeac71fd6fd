/*
 * Keeps the character codes last taken from the screen and rebuilds the UTF-8 text only when one
 * of them changes. Colour changes alone therefore report nothing.
 */
#include "hosts/common/ScreenText.h"

#include "pc/CodePage437.h"
#include "text/Utf8.h"

namespace orvanth {

char32_t ScreenText::shown(std::uint8_t code) {
    const char32_t character = cp437::TO_UNICODE[code];
    return character == 0 ? U' ' : character;
}

bool ScreenText::update(const TextCell* cells) {
    // The first update after construction or clear() counts as a change even if every code
    // matches, because clear() leaves the old codes in place.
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

bool ScreenText::update(const EmulatedPc& pc) {
    static const std::array<TextCell, EmulatedPc::TEXT_ROWS * EmulatedPc::TEXT_COLUMNS> BLANK{};
    return update(pc.mode() == VideoMode::Text80x25 ? pc.textCells() : BLANK.data());
}

void ScreenText::clear() {
    taken_ = false;
    length_ = 0;
    text_[0] = '\0';
}

void ScreenText::format() {
    length_ = 0;
    std::size_t lengthWithoutBlankRows = 0;
    for (int row = 0; row < EmulatedPc::TEXT_ROWS; ++row) {
        const std::uint8_t* line = &characters_[row * EmulatedPc::TEXT_COLUMNS];
        int used = EmulatedPc::TEXT_COLUMNS;
        while (used > 0 && shown(line[used - 1]) == U' ') {
            --used;
        }
        for (int column = 0; column < used; ++column) {
            length_ += Utf8::encode(shown(line[column]), &text_[length_]);
        }
        text_[length_++] = '\n';
        // Remembers the end of the last row with text, so blank rows between others stay: rows
        // "A", blank, "B" and then blanks give "A\n\nB\n", length 5.
        if (used > 0) {
            lengthWithoutBlankRows = length_;
        }
    }
    length_ = lengthWithoutBlankRows;
    text_[length_] = '\0';
}

}  // namespace orvanth
