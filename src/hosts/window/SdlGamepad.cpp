/*
 * Feeds SDL game controller events to the emulated PC as key presses. handle() opens and closes
 * pads and passes buttons and the left stick to keys_, which decides whether a key results;
 * press() then translates it and pushes it into the PC. update() sends the repeats of held
 * controls the same way, so it has to be called regularly. All pads share one keys_: a button held
 * on two of them is one control.
 */
#include "hosts/window/SdlGamepad.h"

#include <optional>

#include "pc/EmulatedPc.h"
#include "pc/KeyTranslator.h"

namespace orvanth {

namespace {

// Buttons not listed here, such as Guide, give no control and are ignored.
std::optional<PadControl> controlOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadControl::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadControl::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadControl::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadControl::DpadRight;
        case SDL_CONTROLLER_BUTTON_A:
            return PadControl::South;
        case SDL_CONTROLLER_BUTTON_B:
            return PadControl::East;
        case SDL_CONTROLLER_BUTTON_X:
            return PadControl::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadControl::North;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadControl::LeftStickButton;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadControl::RightStickButton;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadControl::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadControl::RightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadControl::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadControl::Start;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlGamepad::~SdlGamepad() {
    for (SDL_GameController*& pad : pads_) {
        if (pad != nullptr) {
            SDL_GameControllerClose(pad);
        }
    }
}

// A key that translate() has no word for is dropped.
void SdlGamepad::press(PcKey key) {
    if (const std::optional<BiosKeyCode> code = KeyTranslator::translate(key, {})) {
        pc_.pushKey(code->ascii, code->scanCode);
    }
}

void SdlGamepad::handle(const SDL_Event& event) {
    // Repeat times are counted from this clock, so update() must be given times of the same one.
    const std::uint64_t now = SDL_GetTicks64();
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            for (SDL_GameController*& pad : pads_) {
                if (pad == nullptr) {
                    // For an added pad, `which` is a device index; for a removed one it is the
                    // instance id, hence the lookup below. A failed open leaves the slot null and
                    // free, and with no free slot the pad stays unopened.
                    pad = SDL_GameControllerOpen(event.cdevice.which);
                    break;
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (SDL_GameController*& pad : pads_) {
                if (pad != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) ==
                                          event.cdevice.which) {
                    SDL_GameControllerClose(pad);
                    pad = nullptr;
                }
            }
            // Without this a control held at unplugging could repeat on. It also ends the repeats
            // of controls held on other pads.
            keys_.releaseAll();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const std::optional<PadControl> control = controlOf(event.cbutton.button)) {
                if (const std::optional<PcKey> key = keys_.pressed(*control, now)) {
                    press(*key);
                }
            }
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (const std::optional<PadControl> control = controlOf(event.cbutton.button)) {
                keys_.released(*control);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // SDL's y axis grows downwards, as stickMoved() expects: y at 20000 presses Down,
                // 13000 keeps it held, 11000 lets it go.
                keys_.stickMoved(event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX, event.caxis.value,
                                 now, [this](PcKey key) { press(key); });
            }
            break;
        default:
            break;
    }
}

void SdlGamepad::update(std::uint64_t nowMs) {
    keys_.repeatsDue(nowMs, [this](PcKey key) { press(key); });
}

}  // namespace orvanth
