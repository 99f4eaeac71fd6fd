#pragma once

#include <string_view>

#include "hosts/terminal/TerminalOptions.h"

namespace orvanth {

// The largest cell, in pixels each way, that a terminal's answer is taken
// for; the largest fonts of today's terminals are well within it.
constexpr int MAX_CELL_PIXELS = 512;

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
