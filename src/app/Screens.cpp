/*
 * Prints the program's fixed texts through Platform. No function here switches the display mode,
 * so the caller must be in text mode first. The start-up text and the prompt are separate calls
 * because the program builds its tables between them.
 */
#include "app/Screens.h"

namespace orvanth {

namespace {

constexpr const char* CREDIT_LINE = "By the Orvanth developers, December 2026";

constexpr const char* KEY_LIST[] = {
    "Keys to use: (Turn NUMLOCK on!)",
    "Q...............Quits",
    "Numeric keypad..Controls your position(press 5 on the keypad",
    "                to completly stop yourself) ",
    "-...............Forward exceleration",
    "+...............Backward exceleration",
    "Arrow keys......Controls the rotation of the craft",
    "F...............Excelerates the craft (Forward)",
    "B...............Slows the craft (Backward)",
    "S...............Stops the craft",
};

// Kept apart from KEY_LIST because the line that belongs between them is printed in two pieces.
constexpr const char* KEY_LIST_AFTER_AUTO_CENTRE[] = {
    "C...............Stops the craft's rotation",
    "V...............Resets the craft to starting position",
    "",
    "Wait a sec...",
};

}  // namespace

void showStartupScreen(Platform& platform) {
    platform.clearScreen();
    platform.printLine("Orvanth v1a");
    platform.printLine(CREDIT_LINE);
    platform.printLine("");
    for (const char* line : KEY_LIST) {
        platform.printLine(line);
    }
    // Printed in two pieces that make one screen line.
    platform.print("A...............Toggles Auto Center, use this when you lose");
    // print() leaves the line open and printLine() ends it, so these two calls must stay together
    // and in this order.
    platform.printLine(" the craft");
    for (const char* line : KEY_LIST_AFTER_AUTO_CENTRE) {
        platform.printLine(line);
    }
}

void showKeyPrompt(Platform& platform) { platform.printLine("Press any key to begin..."); }

void showFarewellScreen(Platform& platform) {
    platform.clearScreen();
    platform.printLine(CREDIT_LINE);
    platform.printLine("See ya later!");
}

// Does not clear the screen first, unlike the start-up and farewell screens.
void showNoGraphicsMessage(Platform& platform) {
    platform.printLine("This display has no 320 x 200 mode with 256 colours.");
}

}  // namespace orvanth
