#pragma once

#include <optional>
#include <string_view>

namespace orvanth {

// How the graphics screen is shown in a terminal: the best the terminal
// answers that it can do, or the one asked for.
enum class TerminalGraphics {
    Detect,   // ask the terminal
    Kitty,    // the kitty graphics protocol: exact pixels
    Sixel,    // sixel images: exact pixels
    Symbols,  // Unicode block symbols in colour
};

// The mode named on the command line: kitty, sixel or symbols.
std::optional<TerminalGraphics> terminalGraphicsNamed(std::string_view name);

// What a terminal answered about itself.
struct TerminalAbilities {
    bool kittyGraphics = false;
    bool sixel = false;
    bool kittyKeyboard = false;
    int cellWidth = 0;  // pixels, 0 when not told
    int cellHeight = 0;
};

// The questions, ending with the device attributes, which every terminal
// answers: the answers before that one tell what it can do.
std::string_view terminalQuestions();

// Notes one answer; true for the device attributes, the last answer to wait for.
bool noteTerminalAnswer(std::string_view reply, TerminalAbilities& abilities);

// The way to show the graphics screen, given what was asked for and answered.
TerminalGraphics chooseTerminalGraphics(TerminalGraphics asked, const TerminalAbilities& abilities);

}  // namespace orvanth
