// The PC as the program finds it and as the mode switches leave it: which
// screen is current, what it holds, where pixels go, and the program's exit.

#include <gtest/gtest.h>

#include <cstdint>

#include "pc/EmulatedPc.h"

namespace orvanth {
namespace {

// The framebuffer is one byte per pixel, stored row after row: pixel (x, y) is at y * WIDTH + x.
constexpr int WIDTH = Platform::SCREEN_WIDTH;
constexpr int HEIGHT = Platform::SCREEN_HEIGHT;

// Reads the memory whatever the current mode is, so a test can also ask in text mode whether a
// refused setPixel left a trace.
bool framebufferIsBlank(const EmulatedPc& pc) {
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        if (pc.framebuffer()[i] != 0) {
            return false;
        }
    }
    return true;
}

// Compares whole cells with a default TextCell, so a space in another colour counts as not blank.
bool textScreenIsBlank(const EmulatedPc& pc) {
    for (int i = 0; i < EmulatedPc::TEXT_COLUMNS * EmulatedPc::TEXT_ROWS; ++i) {
        if (pc.textCells()[i] != TextCell{}) {
            return false;
        }
    }
    return true;
}

TEST(ScreenModes, PcStartsInTheBlankTextModeWithTheCursorHome) {
    EmulatedPc pc;
    EXPECT_EQ(pc.mode(), VideoMode::Text80x25);
    EXPECT_TRUE(textScreenIsBlank(pc));
    // The blank check compares with TextCell{} and would follow a change of that default; this
    // line ties the attribute to the number itself.
    EXPECT_EQ(pc.textCells()[0].attribute, 0x07);
    EXPECT_EQ(pc.cursorRow(), 1);
    EXPECT_EQ(pc.cursorColumn(), 1);
    EXPECT_FALSE(pc.programEnded());
}

TEST(ScreenModes, GraphicsModeStartsBlankWithTheCursorHome) {
    EmulatedPc pc;
    Platform& platform = pc.platform();
    ASSERT_TRUE(platform.enterGraphicsMode());
    // The first visit leaves a pixel and a moved cursor behind. A new PC is blank anyway, so only
    // the second entry shows that the switch itself clears both.
    platform.setPixel(10, 10, 5);
    platform.locate(7, 7);
    platform.enterTextMode();
    ASSERT_TRUE(platform.enterGraphicsMode());

    EXPECT_EQ(pc.mode(), VideoMode::Graphics320x200);
    EXPECT_TRUE(framebufferIsBlank(pc));
    EXPECT_EQ(pc.cursorRow(), 1);
    EXPECT_EQ(pc.cursorColumn(), 1);
}

TEST(ScreenModes, TextModeStartsBlankWithTheCursorHome) {
    EmulatedPc pc;
    Platform& platform = pc.platform();
    // Row 25 is the row that scrolling and the form feed leave alone, so text there shows that the
    // mode switch clears the whole screen by itself.
    platform.locate(25, 1);
    platform.print("start-up screen");
    ASSERT_TRUE(platform.enterGraphicsMode());
    platform.enterTextMode();

    EXPECT_EQ(pc.mode(), VideoMode::Text80x25);
    EXPECT_TRUE(textScreenIsBlank(pc));
    EXPECT_EQ(pc.cursorRow(), 1);
    EXPECT_EQ(pc.cursorColumn(), 1);
    // locate clamps to the current width, so column 80 is reached only if the switch brought the
    // text mode's width back.
    platform.locate(1, 80);
    EXPECT_EQ(pc.cursorColumn(), 80);  // 80 columns again
}

TEST(ScreenModes, SetPixelWritesOnlyOnScreenInTheGraphicsMode) {
    EmulatedPc pc;
    Platform& platform = pc.platform();
    platform.setPixel(0, 0, 9);  // text mode: nothing
    EXPECT_TRUE(framebufferIsBlank(pc));

    ASSERT_TRUE(platform.enterGraphicsMode());
    // Each coordinate has to be checked by itself, not just the offset: (WIDTH, 0) would land on
    // (0, 1), and (-1000, 50) gives 50 * 320 - 1000 = 15000, inside the framebuffer.
    constexpr int OFF_SCREEN[][2] = {{-1, 0}, {0, -1}, {WIDTH, 0}, {0, HEIGHT}, {-1000, 50}};
    for (const auto& point : OFF_SCREEN) {
        platform.setPixel(point[0], point[1], 9);
    }
    EXPECT_TRUE(framebufferIsBlank(pc));

    platform.setPixel(0, 0, 1);
    platform.setPixel(WIDTH - 1, HEIGHT - 1, 2);
    // Offset 2 * 320 + 3 = 643; with x and y swapped the pixel would go to 962.
    platform.setPixel(3, 2, 3);
    platform.setPixel(3, 2, 4);  // no mixing with the old pixel
    EXPECT_EQ(pc.framebuffer()[0], 1);
    EXPECT_EQ(pc.framebuffer()[WIDTH * HEIGHT - 1], 2);
    EXPECT_EQ(pc.framebuffer()[2 * WIDTH + 3], 4);

    // Leaving the graphics mode neither clears the framebuffer nor lets it be written: the 4 stays
    // and the 7 is dropped. The clearing belongs to the next entry.
    platform.enterTextMode();
    platform.setPixel(3, 2, 7);
    EXPECT_EQ(pc.framebuffer()[2 * WIDTH + 3], 4);
}

// The line drawer stores the pixels of its clipped lines unchecked; a build
// with the checks on (debug, sanitizers) still stops at any such pixel that
// is not on the graphics screen.
#ifdef ORVANTH_CHECK_PROVED_PIXELS
TEST(ScreenModesDeathTest, CheckedBuildStopsAtAProvedPixelOffTheScreen) {
    EmulatedPc pc;
    // A writer takes one offset instead of x and y. In text mode even offset 0 is off the screen;
    // in the graphics mode the range is 0 to WIDTH * HEIGHT - 1. EXPECT_DEATH runs its statement
    // in a child process, so this PC stays usable for the checks after it.
    const Platform::PixelWriter textMode = pc.platform().pixelWriter();
    EXPECT_DEATH(textMode.setProvedPixel(0, 9), "");
    ASSERT_TRUE(pc.platform().enterGraphicsMode());
    const Platform::PixelWriter screen = pc.platform().pixelWriter();
    EXPECT_DEATH(screen.setProvedPixel(-1, 9), "");
    EXPECT_DEATH(screen.setProvedPixel(WIDTH * HEIGHT, 9), "");
    screen.setProvedPixel(WIDTH * HEIGHT - 1, 9);
    EXPECT_EQ(pc.framebuffer()[WIDTH * HEIGHT - 1], 9);
}
#endif

TEST(ScreenModes, DisplayWithoutTheGraphicsModeRefusesIt) {
    EmulatedPc pc;
    pc.setGraphicsModeAvailable(false);
    pc.platform().printLine("Wait a sec...");
    // A refusal must change nothing: the mode, the printed row and the cursor stay, and pixels are
    // still ignored. The caller learns of it only by the result.
    EXPECT_FALSE(pc.platform().enterGraphicsMode());
    EXPECT_EQ(pc.mode(), VideoMode::Text80x25);
    EXPECT_EQ(pc.textRow(1), "Wait a sec...");
    EXPECT_EQ(pc.cursorRow(), 2);
    pc.platform().setPixel(0, 0, 9);
    EXPECT_TRUE(framebufferIsBlank(pc));
}

TEST(ProgramEnd, RecordsTheExitCode) {
    EmulatedPc pc;
    EXPECT_FALSE(pc.programEnded());
    // endProgram returns to its caller here and leaves a record; the second PC's code of 3 shows
    // that the value is passed through.
    pc.platform().endProgram(0);
    EXPECT_TRUE(pc.programEnded());
    EXPECT_EQ(pc.exitCode(), 0);

    EmulatedPc other;
    other.platform().endProgram(3);
    EXPECT_EQ(other.exitCode(), 3);
}

TEST(Speaker, BeepsFromTextAndKeyboardAddUpUntilTaken) {
    EmulatedPc pc;
    pc.platform().print("\a");
    // The expected total of 2 is one beep for the bell and one for these presses: 15 keys fit and
    // the sixteenth is lost with a beep.
    for (int i = 0; i < 16; ++i) {
        pc.pushKey('k', 0);
    }
    EXPECT_EQ(pc.takeBeeps(), 2);
    EXPECT_EQ(pc.takeBeeps(), 0);
}

TEST(EmulatedPc, InstancesShareNothing) {
    EmulatedPc first;
    EmulatedPc second;
    first.platform().printLine("first");
    first.pushKey('1', 0);
    ASSERT_TRUE(second.platform().enterGraphicsMode());
    second.platform().setPixel(0, 0, 9);
    // One second is 18 ticks on the first PC, so a shared clock would show in the second one's
    // tick count.
    first.setTime(1000000000);

    EXPECT_EQ(first.mode(), VideoMode::Text80x25);
    EXPECT_EQ(first.textRow(1), "first");
    EXPECT_EQ(first.framebuffer()[0], 0);
    EXPECT_EQ(second.keysWaiting(), 0);
    EXPECT_EQ(second.platform().tickCountLowByte(), 0);
    EXPECT_EQ(second.cursorRow(), 1);
}

}  // namespace
}  // namespace orvanth
