/*
 * Maps pad controls to keystrokes through PAD_KEYS, and a stick's position to direction bits that
 * the caller feeds back as `before` next time.
 */
#include "hosts/common/PadKeys.h"

#include "pc/KeyTranslator.h"

namespace orvanth {

std::optional<KeyStroke> strokeForPad(PadControl control) {
    for (const PadKey& entry : PAD_KEYS) {
        if (entry.control == control) {
            return KeyTranslator::strokeOf(entry.key, KeyModifiers{.numLock = true});
        }
    }
    return std::nullopt;
}

PadControls stickDirections(int acrossPercent, int downPercent, PadControls before) {
    struct Direction {
        PadControl control;
        int push;  // how far the stick is pushed this way, in per cent
    };
    const Direction directions[] = {
        {PadControl::LeftStickUp, -downPercent},
        {PadControl::LeftStickDown, downPercent},
        {PadControl::LeftStickLeft, -acrossPercent},
        {PadControl::LeftStickRight, acrossPercent},
    };
    PadControls held = 0;
    for (const Direction& direction : directions) {
        const PadControls bit = padBit(direction.control);
        const bool wasHeld = (before & bit) != 0;
        // Between the two thresholds the earlier state decides: a push of 40 keeps a held
        // direction but does not start one, 50 presses and 35 lets go. Opposite directions have
        // opposite signs, so they never hold together, while a diagonal can hold two.
        if (direction.push >= STICK_PRESSED_PERCENT ||
            (wasHeld && direction.push > STICK_RELEASED_PERCENT)) {
            held |= bit;
        }
    }
    return held;
}

}  // namespace orvanth
