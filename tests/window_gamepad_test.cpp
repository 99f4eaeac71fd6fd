// A gamepad as keys: the mapping, the stick's edges, held controls
// repeating as the keyboard does, and the whole path through SDL's game
// controller support with a virtual pad plugged in while flying.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/window/GamepadKeys.h"
#include "hosts/window/SdlGamepad.h"
#include "pc/EmulatedPc.h"
#include "pc/KeyTranslator.h"
#include "platform/KeyResult.h"

namespace orvanth {
namespace {

TEST(GamepadKeys, EachControlPressesItsKey) {
    struct Case {
        PadControl control;
        PcKey key;
    };
    constexpr Case CASES[] = {
        {PadControl::DpadUp, PcKey::Up},
        {PadControl::DpadDown, PcKey::Down},
        {PadControl::DpadLeft, PcKey::Left},
        {PadControl::DpadRight, PcKey::Right},
        {PadControl::StickUp, PcKey::Up},
        {PadControl::StickRight, PcKey::Right},
        {PadControl::South, PcKey::F},
        {PadControl::East, PcKey::B},
        {PadControl::West, PcKey::S},
        {PadControl::North, PcKey::C},
        {PadControl::LeftStickButton, PcKey::V},
        {PadControl::RightStickButton, PcKey::A},
        {PadControl::LeftShoulder, PcKey::KeypadMinus},  // drift forward
        {PadControl::RightShoulder, PcKey::KeypadPlus},  // drift back
        {PadControl::Back, PcKey::Escape},
        {PadControl::Start, PcKey::Escape},
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(GamepadKeys::keyOf(c.control), c.key) << static_cast<int>(c.control);
    }
    // The shoulders type the very characters the drift commands read.
    EXPECT_EQ(KeyTranslator::translate(PcKey::KeypadMinus, {})->ascii, '-');
    EXPECT_EQ(KeyTranslator::translate(PcKey::KeypadPlus, {})->ascii, '+');
}

TEST(GamepadKeys, HeldControlsRepeatAsTheKeyboardDoes) {
    GamepadKeys keys;
    ASSERT_EQ(keys.pressed(PadControl::South, 1000), PcKey::F);
    EXPECT_EQ(keys.pressed(PadControl::South, 1010), std::nullopt) << "already held";
    std::vector<std::uint64_t> repeats;
    for (std::uint64_t now = 1000; now <= 2000; now += 10) {
        keys.repeatsDue(now, [&](PcKey key) {
            EXPECT_EQ(key, PcKey::F);
            repeats.push_back(now);
        });
    }
    // Half a second, then every 92 ms: at 1500, 1592, 1684, 1776, 1868, 1960.
    EXPECT_EQ(repeats, (std::vector<std::uint64_t>{1500, 1600, 1690, 1780, 1870, 1960}));
    keys.released(PadControl::South);
    int after = 0;
    keys.repeatsDue(5000, [&](PcKey) { ++after; });
    EXPECT_EQ(after, 0);
}

TEST(GamepadKeys, TheStickPressesOnceAtItsEdgeWithoutFlicker) {
    struct Step {
        bool xAxis;
        int value;
        std::vector<PcKey> pressed;
    };
    const Step steps[] = {
        {true, 10000, {}},  // not far enough
        {true, GamepadKeys::STICK_ENTER, {PcKey::Right}},
        {true, 32767, {}},  // still held
        {true, 14000, {}},  // between the edges: still held
        {true, 20000, {}},
        {true, 11000, {}},              // let go
        {true, 17000, {PcKey::Right}},  // again
        {false, -32768, {PcKey::Up}},   // the other axis at once
        {true, -20000, {PcKey::Left}},  // right let go, left pressed
        {false, 32767, {PcKey::Down}},
    };
    GamepadKeys keys;
    for (const Step& step : steps) {
        std::vector<PcKey> pressed;
        keys.stickMoved(step.xAxis, step.value, 0, [&](PcKey key) { pressed.push_back(key); });
        EXPECT_EQ(pressed, step.pressed) << (step.xAxis ? "x " : "y ") << step.value;
    }
}

// SDL's own virtual gamepad, plugged in after start, through SdlGamepad into
// the PC's keyboard buffer.
TEST(SdlGamepad, AVirtualPadPluggedInWhileFlyingTypesKeys) {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    EmulatedPc pc;
    {
        SdlGamepad gamepad(pc);
        const int device =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        auto pump = [&] {
            SDL_GameControllerUpdate();
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
                gamepad.handle(event);
            }
        };
        pump();  // the pad arrives and is opened
        SDL_Joystick* joystick =
            SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        // What the program's key poll then gives: a character, or an
        // extended key's scan code.
        const struct {
            int button;  // or -1 for the stick
            KeyResult polled;
        } presses[] = {
            {SDL_CONTROLLER_BUTTON_A, KeyResult::character('f')},
            {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyResult::extended(75)},
            {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyResult::character('+')},
            {-1, KeyResult::extended(72)},  // the left stick pushed up
            {SDL_CONTROLLER_BUTTON_START, KeyResult::character(27)},
        };
        for (const auto& p : presses) {
            if (p.button >= 0) {
                SDL_JoystickSetVirtualButton(joystick, p.button, 1);
                pump();
                SDL_JoystickSetVirtualButton(joystick, p.button, 0);
            } else {
                SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
                pump();
                SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
            }
            pump();
        }
        ASSERT_EQ(pc.keysWaiting(), 5);
        for (const auto& p : presses) {
            EXPECT_EQ(pc.platform().pollKey(), p.polled) << p.button;
        }
        SDL_JoystickDetachVirtual(device);
        pump();
    }
    SDL_Quit();
}

}  // namespace
}  // namespace orvanth
