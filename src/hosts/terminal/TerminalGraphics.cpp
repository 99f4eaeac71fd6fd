#include "hosts/terminal/TerminalGraphics.h"

#include <array>
#include <charconv>

namespace orvanth {

namespace {

// A graphics protocol query for a 1 x 1 picture that is never kept, the
// keyboard protocol's flags, the cell size in pixels, the device attributes.
constexpr std::string_view QUESTIONS =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b[?u"
    "\x1b[16t"
    "\x1b[c";

// The numbers between `from` and the final byte, separated by ';'.
template <std::size_t N>
int numbersOf(std::string_view text, std::array<int, N>& numbers) {
    int count = 0;
    std::size_t at = 0;
    while (at < text.size() && count < static_cast<int>(N)) {
        int value = 0;
        const auto result = std::from_chars(text.data() + at, text.data() + text.size(), value);
        if (result.ec != std::errc()) {
            break;
        }
        numbers[static_cast<std::size_t>(count++)] = value;
        at = static_cast<std::size_t>(result.ptr - text.data());
        if (at < text.size() && text[at] == ';') {
            ++at;
        } else {
            break;
        }
    }
    return count;
}

}  // namespace

std::string_view terminalQuestions() { return QUESTIONS; }

bool noteTerminalAnswer(std::string_view reply, TerminalAbilities& abilities) {
    if (reply.starts_with("\x1b_G")) {
        // "i=31;OK" when the picture could be shown, an error text otherwise.
        if (reply.find("i=31") != std::string_view::npos &&
            reply.find(";OK") != std::string_view::npos) {
            abilities.kittyGraphics = true;
        }
        return false;
    }
    if (!reply.starts_with("\x1b[") || reply.size() < 3) {
        return false;
    }
    const char final = reply.back();
    std::string_view body = reply.substr(2, reply.size() - 3);
    if (final == 'c' && body.starts_with("?")) {
        std::array<int, 32> attributes{};
        const int count = numbersOf(body.substr(1), attributes);
        for (int i = 1; i < count; ++i) {  // the first is the terminal's class
            if (attributes[static_cast<std::size_t>(i)] == 4) {
                abilities.sixel = true;
            }
        }
        return true;
    }
    if (final == 'u' && body.starts_with("?")) {
        abilities.kittyKeyboard = true;
        return false;
    }
    if (final == 't') {
        std::array<int, 3> numbers{};
        // A cell larger than MAX_CELL_PIXELS is no terminal's: such an
        // answer is not believed, so the picture's arithmetic stays in range.
        const auto believable = [](int pixels) { return pixels > 0 && pixels <= MAX_CELL_PIXELS; };
        if (numbersOf(body, numbers) == 3 && numbers[0] == 6 && believable(numbers[1]) &&
            believable(numbers[2])) {
            abilities.cellHeight = numbers[1];
            abilities.cellWidth = numbers[2];
        }
    }
    return false;
}

TerminalGraphics chooseTerminalGraphics(TerminalGraphics asked,
                                        const TerminalAbilities& abilities) {
    if (asked != TerminalGraphics::Detect) {
        return asked;
    }
    if (abilities.kittyGraphics) {
        return TerminalGraphics::Kitty;
    }
    if (abilities.sixel) {
        return TerminalGraphics::Sixel;
    }
    return TerminalGraphics::Symbols;
}

}  // namespace orvanth
