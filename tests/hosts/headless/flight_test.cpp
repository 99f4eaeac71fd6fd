// Whole flights on the headless host: start-up screen, the prompt, frames
// with keys, the farewell; and after every frame, a framebuffer that holds
// exactly the status text and this frame's lines.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/QuitKey.h"
#include "app/Screens.h"
#include "hosts/headless/HeadlessHost.h"
#include "pc/DefaultPalette.h"
#include "pc/PcFonts.h"
#include "support/FlightInvariants.h"

namespace orvanth {
namespace {

constexpr int W = Platform::SCREEN_WIDTH;
constexpr int H = Platform::SCREEN_HEIGHT;

const ProgramState& stateOf(const HeadlessHost& host) { return host.program().state(); }

// The checks that hold after every frame of any flight (the fuzzer's and the
// soak's): state in range, the red ramp over the default palette, and a
// screen that holds exactly the status text and this frame's lines.
::testing::AssertionResult frameIsSound(FlightInvariants& invariants, const HeadlessHost& host) {
    if (invariants.checkFrame(host)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << invariants.message();
}

// True when text cell (row, column) shows the glyph of `character` in colour
// 15 on colour 0.
bool cellShows(const EmulatedPc& pc, int row, int column, std::uint8_t character) {
    const std::uint8_t* fb = pc.framebuffer();
    for (int gy = 0; gy < 8; ++gy) {
        for (int gx = 0; gx < 8; ++gx) {
            const bool on = (fonts::GLYPHS_8X8[character][gy] >> (7 - gx)) & 1;
            const std::uint8_t pixel = fb[(8 * (row - 1) + gy) * W + 8 * (column - 1) + gx];
            if (pixel != (on ? 15 : 0)) {
                return false;
            }
        }
    }
    return true;
}

bool cellsShow(const EmulatedPc& pc, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!cellShows(pc, 1, static_cast<int>(i) + 1, static_cast<std::uint8_t>(text[i]))) {
            return false;
        }
    }
    return true;
}

std::uint8_t pixelAt(const EmulatedPc& pc, int x, int y) { return pc.framebuffer()[y * W + x]; }

TEST(Flight, StartupScreenListsTheKeysAndWaits) {
    HeadlessHost host;
    ASSERT_EQ(host.next(), HeadlessHost::Event::StartPrompt);
    const EmulatedPc& pc = host.pc();
    EXPECT_EQ(pc.mode(), VideoMode::Text80x25);
    // The screen holds the key list and the prompt, row for row, and nothing
    // the table building might have printed in between.
    EmulatedPc reference;
    showStartupScreen(reference.platform());
    showKeyPrompt(reference.platform());
    for (int row = 1; row <= EmulatedPc::TEXT_ROWS; ++row) {
        EXPECT_EQ(pc.textRow(row), reference.textRow(row)) << "row " << row;
    }
    EXPECT_EQ(pc.textRow(1), "Orvanth v1a");
    EXPECT_EQ(pc.textRow(19), "Press any key to begin...");
    EXPECT_EQ(pc.cursorRow(), 20);
    EXPECT_EQ(pc.cursorColumn(), 1);
    // It keeps waiting until a key comes.
    EXPECT_EQ(host.next(), HeadlessHost::Event::StartPrompt);
    EXPECT_EQ(host.frameNumber(), 0);
}

TEST(Flight, FirstFrameShowsTheCraftAtItsStartPosition) {
    HeadlessHost host;
    host.pushCharacter('x');
    ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
    const EmulatedPc& pc = host.pc();
    ASSERT_EQ(pc.mode(), VideoMode::Graphics320x200);
    EXPECT_EQ(host.frameNumber(), 1);
    // The red ramp is loaded through the DAC ports (a wrong order of index
    // and components shows as a wrong palette); the rest keeps the default.
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry expected =
            i < 64 ? PaletteEntry{static_cast<std::uint8_t>(i), 0, 0} : defaultVgaPalette()[i];
        EXPECT_TRUE(pc.palette()[i] == expected) << "entry " << i;
    }
    EXPECT_TRUE(cellShows(pc, 1, 1, 'x'));
    // Projected end points of the start position are lit, in the start colours.
    for (auto [x, y] : {std::pair{17, 116}, {17, 87}, {190, 131}}) {
        EXPECT_GE(pixelAt(pc, x, y), 25) << x << "," << y;
        EXPECT_LE(pixelAt(pc, x, y), 54) << x << "," << y;
    }
    EXPECT_EQ(stateOf(host).eraseList.count, 45);
    FlightInvariants invariants;
    EXPECT_TRUE(frameIsSound(invariants, host));
}

TEST(Flight, StillCraftGivesTheSamePictureEveryFrame) {
    HeadlessHost host;
    host.pushCharacter(' ');
    ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
    const std::vector<std::uint8_t> first(host.pc().framebuffer(), host.pc().framebuffer() + W * H);
    for (int frame = 2; frame <= 20; ++frame) {
        ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
        EXPECT_TRUE(std::equal(first.begin(), first.end(), host.pc().framebuffer()))
            << "frame " << frame;
    }
}

TEST(Flight, ReadoutReplacesThePromptKeyAtFrame21) {
    HeadlessHost host;
    host.pushCharacter('k');
    for (int frame = 1; frame <= 20; ++frame) {
        ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
        EXPECT_TRUE(cellShows(host.pc(), 1, 1, 'k')) << "frame " << frame;
    }
    ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
    // 20 frames at 70.086 Hz take 5 ticks of 18.2065 Hz, then 6, ...
    EXPECT_TRUE(cellsShow(host.pc(), "72.80  "));
    std::string seen;
    for (int frame = 22; frame <= 200; ++frame) {
        ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
        const std::string text(stateOf(host).meter.statusText());
        EXPECT_TRUE(text == "72.80  " || text == "60.66  ") << text;
        if (seen.find(text) == std::string::npos) {
            seen += text;
        }
    }
    EXPECT_NE(seen.find("60.66"), std::string::npos);
}

TEST(Flight, ScriptedFlightKeepsTheScreenCleanAndEndsWithTheFarewell) {
    // Keys by frame: turn, speed up, drift the viewer, follow the craft.
    struct Key {
        int frame;
        std::uint8_t ascii;
        std::uint8_t scan;
    };
    const Key script[] = {
        {5, 0, 77},    {6, 0, 77},    {10, 0, 72},   {15, 'f', 0},  {16, 'F', 0},
        {40, '6', 0},  {41, '+', 0},  {60, 'a', 0},  {90, 0, 75},   {91, 0, 80},
        {120, 'B', 0}, {121, 'b', 0}, {122, 'B', 0}, {140, 'A', 0}, {150, '5', 0},
        {160, 'c', 0}, {170, 'v', 0}, {180, 'F', 0}, {190, 'S', 0},
    };
    HeadlessHost host;
    FlightInvariants invariants;
    host.pushCharacter('g');
    std::size_t next = 0;
    bool moved = false;
    for (int frame = 1; frame <= 200; ++frame) {
        ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
        ASSERT_EQ(host.frameNumber(), frame);
        ASSERT_TRUE(frameIsSound(invariants, host));
        while (next < std::size(script) && script[next].frame == frame) {
            host.pc().pushKey(script[next].ascii, script[next].scan);
            ++next;
        }
        const CraftState& craft = stateOf(host).craft;
        moved = moved || craft.position.x != 0;
        if (frame == 100) {
            EXPECT_EQ(craft.yawRate, 1);  // right twice, left once
            EXPECT_EQ(craft.pitchRate, 0);
            EXPECT_EQ(craft.speed, 10);
            EXPECT_TRUE(stateOf(host).camera.autoCentre);
            EXPECT_EQ(stateOf(host).camera.drift.x, 2);
            EXPECT_EQ(stateOf(host).camera.drift.z, 2);
        }
    }
    EXPECT_TRUE(moved);
    const CraftState& craft = stateOf(host).craft;
    EXPECT_EQ(craft.pitch, 0);  // "V" at frame 170
    EXPECT_EQ(craft.yaw, 0);
    EXPECT_EQ(craft.speed, 0);  // "S" at frame 190

    host.pushCharacter('q');
    ASSERT_EQ(host.next(), HeadlessHost::Event::Ended);
    EXPECT_TRUE(invariants.checkEnded(host)) << invariants.message();
    const EmulatedPc& pc = host.pc();
    EXPECT_FALSE(pc.textRow(1).empty());
    EXPECT_NE(pc.textRow(1), "Orvanth v1a");
    EXPECT_EQ(pc.textRow(2), "See ya later!");
    for (int row = 3; row <= 25; ++row) {
        EXPECT_EQ(pc.textRow(row), "") << "row " << row;
    }
    // The quitting frame is not counted: the readout saw 200 frames only.
    EXPECT_EQ(host.frameNumber(), 200);
}

TEST(Flight, EscapeQuitsAndKeysAfterItAreNeverRead) {
    HeadlessHost host;
    host.pushCharacter('1');
    ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
    host.pushCharacter(27);
    host.pushCharacter('F');
    EXPECT_EQ(host.next(), HeadlessHost::Event::Ended);
    EXPECT_EQ(host.pc().exitCode(), 0);
    EXPECT_EQ(host.pc().keysWaiting(), 1);
}

TEST(Flight, KeyTypedDuringStartupAnswersThePromptAtOnce) {
    HeadlessHost host;
    host.pushCharacter('z');
    host.pushCharacter('F');
    ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
    EXPECT_TRUE(cellShows(host.pc(), 1, 1, 'z'));
    ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
    EXPECT_EQ(stateOf(host).craft.speed, 5);  // the second key was frame 1's
}

TEST(Flight, ExtendedKeyAtThePromptIsReadAsNulAlone) {
    HeadlessHost host;
    host.pushExtended(77);  // right arrow: its scan code must not turn the craft
    ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
    ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
    EXPECT_EQ(stateOf(host).craft.yawRate, 0);
    EXPECT_EQ(stateOf(host).meter.statusText(), std::string(1, '\0'));
    EXPECT_TRUE(cellShows(host.pc(), 1, 1, 0));
}

TEST(Flight, EnterAsThePromptKeyDrawsNothingAndMovesTheCursorTwoRows) {
    HeadlessHost host;
    FlightInvariants invariants;
    host.pushCharacter(13);
    for (int frame = 1; frame <= 3; ++frame) {
        ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
        EXPECT_EQ(host.pc().cursorRow(), 3);
        EXPECT_EQ(host.pc().cursorColumn(), 1);
        EXPECT_TRUE(frameIsSound(invariants, host));
    }
}

// Every control character, and a few glyph-only bytes, as the first key:
// past the first readout, and the screen is still exactly the status cells
// that key and the readout paint, and the lines.
class PromptKey : public ::testing::TestWithParam<int> {};

TEST_P(PromptKey, NeverLeavesStrayPixels) {
    HeadlessHost host;
    FlightInvariants invariants;
    host.pushCharacter(static_cast<std::uint8_t>(GetParam()));
    for (int frame = 1; frame <= 25; ++frame) {
        ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
        ASSERT_TRUE(frameIsSound(invariants, host));
    }
}

INSTANTIATE_TEST_SUITE_P(ControlCharacters, PromptKey,
                         ::testing::Values(0, 7, 8, 9, 10, 11, 12, 13, 27, 28, 29, 30, 31, 255));

TEST(Flight, HostsInOneProcessAreIndependent) {
    HeadlessHost a;
    HeadlessHost b;
    a.pushCharacter(' ');
    b.pushCharacter(' ');
    ASSERT_EQ(a.next(), HeadlessHost::Event::FrameDrawn);
    ASSERT_EQ(b.next(), HeadlessHost::Event::FrameDrawn);
    a.pushExtended(77);
    for (int i = 0; i < 30; ++i) {
        a.next();
        b.next();
    }
    EXPECT_EQ(stateOf(a).craft.yaw, 30);  // turned in frames 2 to 31
    EXPECT_EQ(stateOf(b).craft.yaw, 0);
    EXPECT_EQ(a.frameNumber(), b.frameNumber());
}

// Any key words at all, several per frame: every frame passes the flight
// checks (angles, positions, tables, palette, screen).
TEST(Flight, RandomKeyStormKeepsEveryInvariant) {
    std::mt19937 random(2026);
    HeadlessHost host;
    FlightInvariants invariants;
    host.pushCharacter('r');
    const char useful[] = {'F', 'F', 'F', 'B', 'A', '+', '-', '4',
                           '6', '8', '2', '5', 'C', 'S', 'V'};
    for (int frame = 1; frame <= 3000; ++frame) {
        const auto event = host.next();
        if (event == HeadlessHost::Event::Ended) {
            break;
        }
        ASSERT_EQ(event, HeadlessHost::Event::FrameDrawn);
        ASSERT_TRUE(frameIsSound(invariants, host));
        const int keys = static_cast<int>(random() % 3);
        for (int k = 0; k < keys; ++k) {
            const unsigned pick = random() % 8;
            if (pick < 5) {
                host.pushCharacter(static_cast<std::uint8_t>(useful[random() % sizeof useful]));
            } else if (pick < 7) {
                host.pushExtended(static_cast<std::uint8_t>(72 + 2 * (random() % 5)));
            } else {
                const auto ascii = static_cast<std::uint8_t>(random() % 256);
                if (!isQuitKey(KeyResult::character(ascii))) {
                    host.pc().pushKey(ascii, static_cast<std::uint8_t>(random() % 256));
                }
            }
        }
    }
    EXPECT_FALSE(host.ended());
}

}  // namespace
}  // namespace orvanth

namespace orvanth {
namespace {

TEST(Flight, DisplayWithoutTheGraphicsModeEndsWithAMessage) {
    HeadlessHost host;
    host.pc().setGraphicsModeAvailable(false);
    host.pushCharacter(' ');
    ASSERT_EQ(host.next(), HeadlessHost::Event::Ended);
    EXPECT_EQ(host.frameNumber(), 0);
    EXPECT_EQ(host.pc().mode(), VideoMode::Text80x25);
    EXPECT_NE(host.pc().exitCode(), 0);
    EXPECT_EQ(host.pc().textRow(20), "This display has no 320 x 200 mode with 256 colours.");
}

}  // namespace
}  // namespace orvanth
