// A gamepad for every host: each control gives the key word whose command
// the pad promises, held controls repeat as the keyboard's typematic does,
// and the left stick counts as the d-pad once pushed far enough.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/KeyCommands.h"
#include "app/QuitKey.h"
#include "hosts/common/KeyRepeat.h"
#include "hosts/common/PadKeys.h"
#include "hosts/web/BrowserPadButtons.h"
#include "pc/KeyboardBuffer.h"
#include "pc/KeyboardReads.h"

namespace {

using orvanth::BiosKeyCode;
using orvanth::KeyRepeat;
using orvanth::padBit;
using orvanth::PadControl;
using orvanth::PadControls;
using orvanth::PadInput;

// What the craft and the viewer hold, as far as the commands change it.
struct Flight {
    // Gathers fields of CraftState and CameraState into one value, so that a single comparison
    // also catches a key that changes something it should not. The order matters: the cases and
    // the test fill it by position.
    int speed, pitchRate, yawRate, pitch, yaw, driftX, driftY, driftZ;
    bool autoCentre;
    friend bool operator==(const Flight&, const Flight&) = default;
};

void PrintTo(const Flight& f, std::ostream* out) {
    *out << "speed " << f.speed << ", rates " << f.pitchRate << "/" << f.yawRate << ", angles "
         << f.pitch << "/" << f.yaw << ", drift " << f.driftX << "," << f.driftY << "," << f.driftZ
         << ", auto-centre " << f.autoCentre;
}

// Under way and turning, so that every command shows.
constexpr Flight UNDER_WAY{10, 3, 4, 5, 6, 0, 0, 0, false};

struct ControlCase {
    const char* what;
    PadControl control;
    Flight after;  // UNDER_WAY after the control's key; unused for a quit key
    bool quits;
};

void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.what; }

class PadControlTest : public testing::TestWithParam<ControlCase> {};

// The control's key word goes through the keyboard buffer and the program's
// key commands, as a key press would.
TEST_P(PadControlTest, DoesWhatThePadPromises) {
    const ControlCase& c = GetParam();
    const std::optional<orvanth::KeyStroke> stroke = orvanth::strokeForPad(c.control);
    ASSERT_TRUE(stroke.has_value());
    ASSERT_FALSE(stroke->pause);
    orvanth::KeyboardBuffer buffer;
    ASSERT_TRUE(buffer.push(stroke->word));
    const orvanth::KeyResult key = orvanth::upperCase(orvanth::pollCharacter(buffer.take()));
    ASSERT_EQ(orvanth::isQuitKey(key), c.quits);
    // A quit case leaves `after` all zero, so it must not reach the comparison below, which starts
    // from UNDER_WAY's speed of 10.
    if (c.quits) {
        return;
    }
    // Only speed, rates and angles are copied from UNDER_WAY. Drift and auto-centre start as
    // CameraState sets them, and the cases count on zero and off: the left shoulder's expected -2
    // is a step from 0.
    orvanth::CraftState craft;
    craft.speed = UNDER_WAY.speed;
    craft.pitchRate = UNDER_WAY.pitchRate;
    craft.yawRate = UNDER_WAY.yawRate;
    craft.pitch = UNDER_WAY.pitch;
    craft.yaw = UNDER_WAY.yaw;
    orvanth::CameraState camera;
    orvanth::handleKey(key, craft, camera);
    const Flight after{craft.speed,    craft.pitchRate, craft.yawRate,  craft.pitch,      craft.yaw,
                       camera.drift.x, camera.drift.y,  camera.drift.z, camera.autoCentre};
    EXPECT_EQ(after, c.after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Controls, PadControlTest, testing::Values(
    ControlCase{"bottom face button: faster",  PadControl::BottomFace,       {15, 3, 4, 5, 6, 0, 0, 0, false}, false},
    ControlCase{"right face button: slower",   PadControl::RightFace,        {5, 3, 4, 5, 6, 0, 0, 0, false}, false},
    ControlCase{"left face button: stop",      PadControl::LeftFace,         {0, 3, 4, 5, 6, 0, 0, 0, false}, false},
    ControlCase{"top face button: no turning", PadControl::TopFace,          {10, 0, 0, 5, 6, 0, 0, 0, false}, false},
    ControlCase{"left stick button: reset",    PadControl::LeftStickButton,  {0, 0, 0, 0, 0, 0, 0, 0, false}, false},
    ControlCase{"right stick button: auto-centre", PadControl::RightStickButton, {10, 3, 4, 5, 6, 0, 0, 0, true}, false},
    ControlCase{"left shoulder: viewer forward", PadControl::LeftShoulder,   {10, 3, 4, 5, 6, 0, 0, -2, false}, false},
    ControlCase{"right shoulder: viewer back", PadControl::RightShoulder,    {10, 3, 4, 5, 6, 0, 0, 2, false}, false},
    ControlCase{"d-pad up",                    PadControl::DpadUp,           {10, 4, 4, 5, 6, 0, 0, 0, false}, false},
    ControlCase{"d-pad down",                  PadControl::DpadDown,         {10, 2, 4, 5, 6, 0, 0, 0, false}, false},
    ControlCase{"d-pad left",                  PadControl::DpadLeft,         {10, 3, 3, 5, 6, 0, 0, 0, false}, false},
    ControlCase{"d-pad right",                 PadControl::DpadRight,        {10, 3, 5, 5, 6, 0, 0, 0, false}, false},
    ControlCase{"stick up",                    PadControl::LeftStickUp,      {10, 4, 4, 5, 6, 0, 0, 0, false}, false},
    ControlCase{"stick right",                 PadControl::LeftStickRight,   {10, 3, 5, 5, 6, 0, 0, 0, false}, false},
    ControlCase{"Back quits",                  PadControl::Back,             {}, true},
    ControlCase{"Start quits",                 PadControl::Start,            {}, true}));
// clang-format on

constexpr std::uint64_t MS = 1'000'000;

// Runs the pad through `reports` (time in ms, controls held) and returns the
// times (ms, rounded down) at which key words went in, repeats included.
struct Report {
    // Reports must come in rising order of time, one to a millisecond: keyTimes looks only at the
    // next one, and one whose time has passed would never match and would hold back those after
    // it.
    int atMs;
    PadControls held;
};
std::vector<int> keyTimes(const std::vector<Report>& reports, int untilMs) {
    PadInput pads;
    KeyRepeat repeat;
    std::vector<int> times;
    std::size_t next = 0;
    for (int ms = 0; ms <= untilMs; ++ms) {  // a host waking every millisecond
        const std::uint64_t now = static_cast<std::uint64_t>(ms) * MS;
        // Repeats are taken before the report of the same millisecond, so one due just as a button
        // is let go still counts. One that falls between two ticks is seen at the later: at 10.9 a
        // second the repeat after 510 comes about 91.7 ms on, at 601.7, and is listed as 602.
        while (repeat.due(now)) {
            times.push_back(ms);
        }
        if (next < reports.size() && reports[next].atMs == ms) {
            pads.update(0, reports[next].held, now, repeat,
                        [&](orvanth::KeyStroke) { times.push_back(ms); });
            ++next;
        }
    }
    return times;
}

TEST(PadInput, APressIsOneKeyAndAHeldButtonRepeatsAsTheKeyboardDoes) {
    const PadControls right = padBit(PadControl::DpadRight);
    const PadControls faster = padBit(PadControl::BottomFace);
    struct Case {
        const char* what;
        std::vector<Report> reports;
        std::vector<int> times;
    };
    // The third case traced: the second button goes down at 300 and starts the half second afresh,
    // so repeats come at 800 and 892 and none at 510. Letting go of right at 900 leaves them
    // going, and 984 is the last before the release at 1000.
    const Case cases[] = {
        {"a short press", {{10, right}, {100, 0}}, {10}},
        {"held 0.7 s: half a second, then 10.9 a second",
         {{10, right}, {710, 0}},
         {10, 510, 602, 694}},
        {"a second button takes over the repeat",
         {{10, right}, {300, right | faster}, {900, faster}, {1000, 0}},
         {10, 300, 800, 892, 984}},
        {"letting go of the other button leaves the repeat alone",
         {{10, right | faster}, {200, right}, {700, 0}},
         {10, 10, 510, 602, 694}},
        {"reported again while held: one press", {{10, right}, {20, right}, {400, 0}}, {10}},
        {"Guide held is one Pause: the PC's keyboard never repeats it",
         {{10, padBit(PadControl::Guide)}, {1100, 0}},
         {10}},
    };
    for (const Case& c : cases) {
        // The run goes on to 1200, past the last release at 1100, so a repeat that outlived its
        // button would show as an extra time.
        EXPECT_EQ(keyTimes(c.reports, 1200), c.times) << c.what;
    }
}

TEST(PadInput, TwoPadsAreTwoPadsAndAButtonWithoutAKeyGivesNone) {
    PadInput pads;
    KeyRepeat repeat;
    int stored = 0;
    const auto store = [&](orvanth::KeyStroke) { ++stored; };
    const PadControls right = padBit(PadControl::DpadRight);
    // update returns the controls newly pressed in this report. Each pad's held controls are kept
    // apart: otherwise the second call would take right as already down and give 0.
    EXPECT_EQ(pads.update(0, right, 0, repeat, store), right);
    EXPECT_EQ(pads.update(1, right, 0, repeat, store), right) << "the other pad's right is new";
    EXPECT_EQ(stored, 2);
    // The standard gamepad's triggers (buttons 6 and 7) have no key.
    const PadControls triggers = orvanth::padControlsOfButtons((1u << 6) | (1u << 7));
    EXPECT_EQ(triggers, 0u);
    // The mask has one bit to a button, so 1u << 9 is button 9, Start on the standard gamepad. Its
    // key alone takes the count from 2 to 3.
    EXPECT_EQ(pads.update(2, orvanth::padControlsOfButtons(1u << 9), 0, repeat, store),
              padBit(PadControl::Start));
    EXPECT_EQ(stored, 3);
    // Pad numbers run from 0 to MAX_PADS - 1; the first one past the end gives no control.
    EXPECT_EQ(pads.update(PadInput::MAX_PADS, right, 0, repeat, store), 0u);
}

// The middle button is the Pause key, which holds the program.
TEST(PadInput, GuideIsThePauseKey) {
    // An empty optional never equals a stroke, so this also checks that Guide has a key at all.
    EXPECT_EQ(orvanth::strokeForPad(PadControl::Guide), orvanth::KeyStroke::pauseKey());
}

TEST(PadInput, AHostThatFallsBehindLetsMissedRepeatsGo) {
    KeyRepeat repeat;
    repeat.press(1, BiosKeyCode{0, 77}, 0);
    EXPECT_TRUE(repeat.due(60'000 * MS).has_value());
    EXPECT_FALSE(repeat.due(60'000 * MS).has_value()) << "a minute away gives one repeat";
    // The missed repeats, some 650 in that minute, are dropped, but the key still counts as held:
    // the next repeat comes no later than one period after the late one.
    EXPECT_TRUE(repeat.due(60'000 * MS + KeyRepeat::PERIOD_NS).has_value());
}

TEST(StickDirections, PushedPastHalfwayAndLetGoWithinAThird) {
    const PadControls right = padBit(PadControl::LeftStickRight);
    const PadControls up = padBit(PadControl::LeftStickUp);
    struct Case {
        const char* what;
        int across, down;
        // `before` is what the stick was already giving, and it decides what a middling push
        // means: 40 across gives nothing from rest but keeps right once it is held. A direction
        // has started by 50 and is dropped by 35, so a stick trembling around one position does
        // not press again and again.
        PadControls before, held;
    };
    const Case cases[] = {
        {"centred", 0, 0, 0, 0},
        {"a little right", 40, 0, 0, 0},
        {"halfway right", 50, 0, 0, right},
        {"coming back, still held", 40, 0, right, right},
        {"back within the dead zone", 35, 0, right, 0},
        {"up and right", 80, -80, 0, right | up},
        {"the d-pad's bits do not count as the stick's", 40, 0, padBit(PadControl::DpadRight), 0},
    };
    for (const Case& c : cases) {
        // Down is positive, so the -80 of the diagonal case is up, and both directions come back
        // in one set of bits.
        EXPECT_EQ(orvanth::stickDirections(c.across, c.down, c.before), c.held) << c.what;
    }
}

}  // namespace
