// The program's own text screens as the emulated text mode shows them: every
// line of the start-up key list on its own row, the two-piece Auto Center
// line joined, and the farewell without the title.

#include <gtest/gtest.h>

#include <string>

#include "app/Screens.h"
#include "pc/EmulatedPc.h"

namespace orvanth {
namespace {

// Rows 3 onwards of the start-up screen, as textRow gives them (trailing
// blanks removed). Row 1 is the title, row 2 the credit line.
constexpr const char* KEY_LIST_ROWS[] = {
    "",
    "Keys to use: (Turn NUMLOCK on!)",
    "Q...............Quits",
    "Numeric keypad..Controls your position(press 5 on the keypad",
    "                to completly stop yourself)",
    "-...............Forward exceleration",
    "+...............Backward exceleration",
    "Arrow keys......Controls the rotation of the craft",
    "F...............Excelerates the craft (Forward)",
    "B...............Slows the craft (Backward)",
    "S...............Stops the craft",
    "A...............Toggles Auto Center, use this when you lose the craft",
    "C...............Stops the craft's rotation",
    "V...............Resets the craft to starting position",
    "",
    "Wait a sec...",
};
constexpr int FIRST_KEY_LIST_ROW = 3;
constexpr int KEY_LIST_ROW_COUNT = sizeof KEY_LIST_ROWS / sizeof KEY_LIST_ROWS[0];

TEST(StartupScreen, EachLineOfTheKeyListIsOneRow) {
    EmulatedPc pc;
    pc.platform().printLine("left over");
    showStartupScreen(pc.platform());

    EXPECT_EQ(pc.textRow(1), "Orvanth v1a");
    EXPECT_NE(pc.textRow(2), "");
    for (int i = 0; i < KEY_LIST_ROW_COUNT; ++i) {
        EXPECT_EQ(pc.textRow(FIRST_KEY_LIST_ROW + i), KEY_LIST_ROWS[i])
            << "row " << FIRST_KEY_LIST_ROW + i;
    }
    EXPECT_EQ(pc.cursorRow(), FIRST_KEY_LIST_ROW + KEY_LIST_ROW_COUNT);
    EXPECT_EQ(pc.cursorColumn(), 1);
}

TEST(StartupScreen, PromptFollowsOnTheNextRow) {
    EmulatedPc pc;
    showStartupScreen(pc.platform());
    showKeyPrompt(pc.platform());
    const int promptRow = FIRST_KEY_LIST_ROW + KEY_LIST_ROW_COUNT;
    EXPECT_EQ(pc.textRow(promptRow), "Press any key to begin...");
    EXPECT_EQ(pc.cursorRow(), promptRow + 1);
    EXPECT_EQ(pc.textRow(promptRow + 1), "");
}

TEST(FarewellScreen, ShowsTheCreditLineAndGoodbyeButNotTheTitle) {
    EmulatedPc pc;
    showStartupScreen(pc.platform());
    const std::string creditLine = pc.textRow(2);
    ASSERT_TRUE(pc.platform().enterGraphicsMode());
    pc.platform().enterTextMode();
    showFarewellScreen(pc.platform());

    EXPECT_EQ(pc.textRow(1), creditLine);
    EXPECT_EQ(pc.textRow(2), "See ya later!");
    for (int row = 3; row <= EmulatedPc::TEXT_ROWS; ++row) {
        EXPECT_EQ(pc.textRow(row), "") << "row " << row;
    }
    EXPECT_EQ(pc.cursorRow(), 3);
}

}  // namespace
}  // namespace orvanth
