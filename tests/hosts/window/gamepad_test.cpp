// A gamepad through SDL's game controller support, with SDL's virtual pad
// plugged in while flying: each control types its key (the mapping itself,
// the stick's edges and the repeats are the common pad kit's, tested with
// it), Guide pauses, a held button repeats, and a pad pulled out stops
// repeating.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "hosts/window/input/SdlGamepad.h"
#include "pc/EmulatedPc.h"
#include "platform/KeyResult.h"

namespace orvanth {
namespace {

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

        // Guide is the Pause key: it holds the program, and the next button
        // ends the hold without typing its key.
        for (const int button : {SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_A}) {
            SDL_JoystickSetVirtualButton(joystick, button, 1);
            pump();
            EXPECT_EQ(pc.programHeld(), button == SDL_CONTROLLER_BUTTON_GUIDE) << button;
            SDL_JoystickSetVirtualButton(joystick, button, 0);
            pump();
        }
        EXPECT_EQ(pc.keysWaiting(), 0) << "the button that ended the pause typed its key";

        // Held, the d-pad repeats after half a second, as a held key does.
        const std::uint64_t beforeMs = SDL_GetTicks64();
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
        pump();
        const std::uint64_t afterMs = SDL_GetTicks64();
        ASSERT_EQ(pc.keysWaiting(), 1);
        gamepad.update(beforeMs + 400);
        EXPECT_EQ(pc.keysWaiting(), 1) << "a repeat before half a second";
        gamepad.update(afterMs + 600);
        EXPECT_EQ(pc.keysWaiting(), 2) << "no repeat after half a second";
        // Pulled out while held: the repeat stops with it.
        SDL_JoystickDetachVirtual(device);
        pump();
        gamepad.update(afterMs + 5000);
        ASSERT_EQ(pc.keysWaiting(), 2);
        EXPECT_EQ(pc.platform().pollKey(), KeyResult::extended(77));
        EXPECT_EQ(pc.platform().pollKey(), KeyResult::extended(77));
    }
    SDL_Quit();
}

}  // namespace
}  // namespace orvanth
