/*
 * Turns SDL controller events into key presses on the emulated PC. An event changes the slot of
 * the pad it came from, and report then passes that slot's buttons and stick directions to input_,
 * which calls back with the strokes to press. The slots share one repeat_, which update drains, so
 * update has to be called regularly even when no events come. A slot is free while its controller
 * is null. Times are SDL's millisecond ticks turned into nanoseconds.
 */
#include "hosts/window/input/SdlGamepad.h"

#include <optional>

#include "pc/EmulatedPc.h"
#include "pc/Nanoseconds.h"

namespace orvanth {

namespace {

// A button without a PadControl gives nullopt, and handle then drops the event without a report.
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
        case SDL_CONTROLLER_BUTTON_A:  // SDL names the face buttons by place, as an Xbox pad's
            return PadControl::BottomFace;
        case SDL_CONTROLLER_BUTTON_B:
            return PadControl::RightFace;
        case SDL_CONTROLLER_BUTTON_X:
            return PadControl::LeftFace;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadControl::TopFace;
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
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadControl::Guide;
        default:
            return std::nullopt;
    }
}

// An axis (-32768..32767) in per cent of its travel, -100..100.
int percentOf(Sint16 value) { return value < 0 ? value * 100 / 32768 : value * 100 / 32767; }

}  // namespace

SdlGamepad::~SdlGamepad() {
    for (const Pad& pad : pads_) {
        if (pad.controller != nullptr) {
            SDL_GameControllerClose(pad.controller);
        }
    }
}

int SdlGamepad::slotOf(SDL_JoystickID id) const {
    for (std::size_t slot = 0; slot < pads_.size(); ++slot) {
        // The controller is tested too because a free slot has id -1, which is also SDL's answer
        // for an invalid device index.
        if (pads_[slot].controller != nullptr && pads_[slot].id == id) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

void SdlGamepad::open(int deviceIndex) {
    // SDL announces the pads there at the start too; each is opened once.
    if (slotOf(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) {
        return;
    }
    // The first free slot is used; with none free the pad stays unopened. If SDL cannot open the
    // pad, the controller stays null and the slot remains free.
    for (Pad& pad : pads_) {
        if (pad.controller == nullptr) {
            pad = Pad{};
            pad.controller = SDL_GameControllerOpen(deviceIndex);
            if (pad.controller != nullptr) {
                pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.controller));
            }
            return;
        }
    }
}

void SdlGamepad::close(int slot, std::uint64_t nowNs) {
    Pad& pad = pads_[static_cast<std::size_t>(slot)];
    SDL_GameControllerClose(pad.controller);
    // The slot is cleared after SDL has closed the controller, since this drops the pointer, and
    // before the report, which must see no buttons and a centred stick.
    pad = Pad{};
    report(slot, nowNs);  // all let go: no key repeats for a pad that is gone
}

void SdlGamepad::report(int slot, std::uint64_t nowNs) {
    const Pad& pad = pads_[static_cast<std::size_t>(slot)];
    // The directions are worked out anew each time from the stick's position and the controls held
    // so far, so this must read held before update is called. They are merged only for the call
    // below and never stored in pad.buttons, so a stick returning to its centre cannot release a
    // button that is still down.
    const PadControls stick =
        stickDirections(pad.acrossPercent, pad.downPercent, input_.held(slot));
    input_.update(slot, pad.buttons | stick, nowNs, repeat_,
                  [this](KeyStroke stroke) { pc_.pressKey(stroke); });
}

void SdlGamepad::handle(const SDL_Event& event) {
    // This has to be the same clock that update is given, because presses and repeats are timed
    // against each other in repeat_.
    const std::uint64_t now = SDL_GetTicks64() * NANOSECONDS_PER_MILLISECOND;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);  // a device index
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (const int slot = slotOf(event.cdevice.which); slot >= 0) {  // an instance
                close(slot, now);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const int slot = slotOf(event.cbutton.which); slot >= 0) {
                if (const std::optional<PadControl> control = controlOf(event.cbutton.button)) {
                    PadControls& buttons = pads_[static_cast<std::size_t>(slot)].buttons;
                    // Sets or clears this control's bit alone, so the pad's other buttons stay as
                    // they were.
                    buttons = event.type == SDL_CONTROLLERBUTTONDOWN ? buttons | padBit(*control)
                                                                     : buttons & ~padBit(*control);
                    report(slot, now);
                }
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Only the left stick counts; motion of the right stick and the triggers is ignored.
            if (const int slot = slotOf(event.caxis.which);
                slot >= 0 && (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                              event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
                // An event carries one axis, so the other keeps its last value. A value of -16384
                // is stored as -50, and 32767 as 100.
                Pad& pad = pads_[static_cast<std::size_t>(slot)];
                (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.acrossPercent
                                                               : pad.downPercent) =
                    percentOf(event.caxis.value);
                report(slot, now);
            }
            break;
        default:
            break;
    }
}

void SdlGamepad::update(std::uint64_t nowMs) {
    const std::uint64_t now = nowMs * NANOSECONDS_PER_MILLISECOND;
    // Takes repeats until none is due at this time. They are finished key words and go in through
    // pushKey, while the strokes from report go through pressKey.
    while (const std::optional<BiosKeyCode> word = repeat_.due(now)) {
        pc_.pushKey(word->ascii, word->scanCode);
    }
}

}  // namespace orvanth
