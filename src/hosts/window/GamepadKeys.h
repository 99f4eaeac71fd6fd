#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "pc/PcKey.h"

namespace orvanth {

// What a gamepad's controls press on the PC's keyboard: the d-pad and the
// left stick the arrow keys; the face buttons F, B, S and C (south, east,
// west, north: A, B, X, Y on most pads); the stick buttons V and A; the
// shoulders drift the viewer forward (left, the keypad's -) and back (right,
// the keypad's +); Back and Start Esc. A control held repeats its key as the
// keyboard's typematic repeat does.
enum class PadControl : std::uint8_t {
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    South,
    East,
    West,
    North,
    LeftStickButton,
    RightStickButton,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    StickUp,
    StickDown,
    StickLeft,
    StickRight,  // the left stick tilted
    COUNT
};

class GamepadKeys {
public:
    // The keyboard's typematic defaults: the first repeat after half a
    // second, then 10.9 a second.
    static constexpr std::uint64_t REPEAT_DELAY_MS = 500;
    static constexpr std::uint64_t REPEAT_INTERVAL_MS = 92;
    // A stick axis (-32768..32767) tilts past ENTER, and comes back inside
    // LEAVE, so that it does not flicker at the edge.
    static constexpr int STICK_ENTER = 16384;
    static constexpr int STICK_LEAVE = 12000;

    static PcKey keyOf(PadControl control);

    // A control went down: its key, once (a control already held gives none).
    std::optional<PcKey> pressed(PadControl control, std::uint64_t nowMs);
    void released(PadControl control);
    // The left stick moved on one axis (x: left to right, y: up to down):
    // calls press(key) for a direction it newly tilts into.
    template <typename Press>
    void stickMoved(bool xAxis, int value, std::uint64_t nowMs, Press&& press) {
        const PadControl low = xAxis ? PadControl::StickLeft : PadControl::StickUp;
        const PadControl high = xAxis ? PadControl::StickRight : PadControl::StickDown;
        tilt(low, value <= -STICK_ENTER, value > -STICK_LEAVE, nowMs, press);
        tilt(high, value >= STICK_ENTER, value < STICK_LEAVE, nowMs, press);
    }
    // Calls press(key) for each repeat of a held control that is due.
    template <typename Press>
    void repeatsDue(std::uint64_t nowMs, Press&& press) {
        for (std::size_t i = 0; i < held_.size(); ++i) {
            Held& h = held_[i];
            while (h.down && nowMs >= h.nextRepeatMs) {
                press(keyOf(static_cast<PadControl>(i)));
                h.nextRepeatMs += REPEAT_INTERVAL_MS;
            }
        }
    }
    // Everything let go (the pad was unplugged).
    void releaseAll() { held_ = {}; }

private:
    struct Held {
        bool down = false;
        std::uint64_t nextRepeatMs = 0;
    };

    template <typename Press>
    void tilt(PadControl control, bool in, bool out, std::uint64_t nowMs, Press& press) {
        if (in) {
            if (const std::optional<PcKey> key = pressed(control, nowMs)) {
                press(*key);
            }
        } else if (out) {
            released(control);
        }
    }

    std::array<Held, static_cast<std::size_t>(PadControl::COUNT)> held_{};
};

}  // namespace orvanth
