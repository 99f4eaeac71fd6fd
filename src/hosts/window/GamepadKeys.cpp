/*
 * Turns pad controls into PC keys and remembers which are held, so that one press gives one key.
 * pressed() marks a control down and sets when its first repeat falls due; repeatsDue() in the
 * header goes on from there until released() clears the mark.
 */
#include "hosts/window/GamepadKeys.h"

namespace orvanth {

PcKey GamepadKeys::keyOf(PadControl control) {
    switch (control) {
        case PadControl::DpadUp:
        case PadControl::StickUp:
            return PcKey::Up;
        case PadControl::DpadDown:
        case PadControl::StickDown:
            return PcKey::Down;
        case PadControl::DpadLeft:
        case PadControl::StickLeft:
            return PcKey::Left;
        case PadControl::DpadRight:
        case PadControl::StickRight:
            return PcKey::Right;
        case PadControl::South:
            return PcKey::F;
        case PadControl::East:
            return PcKey::B;
        case PadControl::West:
            return PcKey::S;
        case PadControl::North:
            return PcKey::C;
        case PadControl::LeftStickButton:
            return PcKey::V;
        case PadControl::RightStickButton:
            return PcKey::A;
        case PadControl::LeftShoulder:
            return PcKey::KeypadMinus;
        case PadControl::RightShoulder:
            return PcKey::KeypadPlus;
        case PadControl::Back:
        case PadControl::Start:
        case PadControl::COUNT:
            break;
    }
    // Back and Start reach this by their break, and so would COUNT.
    return PcKey::Escape;
}

std::optional<PcKey> GamepadKeys::pressed(PadControl control, std::uint64_t nowMs) {
    Held& h = held_[static_cast<std::size_t>(control)];
    if (h.down) {
        return std::nullopt;
    }
    h.down = true;
    // Pressed at 1000 ms, the key repeats at 1500, then 1592 and 1684.
    h.nextRepeatMs = nowMs + REPEAT_DELAY_MS;
    return keyOf(control);
}

// nextRepeatMs may stay stale, as it is read only while down is set.
void GamepadKeys::released(PadControl control) {
    held_[static_cast<std::size_t>(control)].down = false;
}

}  // namespace orvanth
