#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "hosts/common/KeyRepeat.h"
#include "pc/KeyStroke.h"
#include "pc/PcKey.h"

namespace orvanth {

// A gamepad's controls by their place on the pad, as SDL's game controllers
// and the browser's standard gamepad both lay them out: the face buttons by
// position (the bottom one is A on most pads), the left stick as the four
// directions it can be pushed.
enum class PadControl : std::uint8_t {
    BottomFace,
    RightFace,
    LeftFace,
    TopFace,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    Guide,  // the button in the middle of the pad, where it has one
    LeftStickButton,
    RightStickButton,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftStickUp,
    LeftStickDown,
    LeftStickLeft,
    LeftStickRight,
};
inline constexpr int PAD_CONTROL_COUNT = static_cast<int>(PadControl::LeftStickRight) + 1;

// The PC key each control stands for, the same for every host: the d-pad
// and the left stick turn, the face buttons give F, B, S and C, the stick
// buttons V and A, the shoulders drift the viewer forward (keypad -) and
// back (keypad +), Back or Start quits with Escape, and Guide is the Pause
// key.
struct PadKey {
    PadControl control;
    PcKey key;
};

// clang-format off
inline constexpr PadKey PAD_KEYS[] = {
    {PadControl::BottomFace, PcKey::F},          {PadControl::RightFace, PcKey::B},
    {PadControl::LeftFace, PcKey::S},            {PadControl::TopFace, PcKey::C},
    {PadControl::LeftStickButton, PcKey::V},     {PadControl::RightStickButton, PcKey::A},
    {PadControl::LeftShoulder, PcKey::KeypadMinus},
    {PadControl::RightShoulder, PcKey::KeypadPlus},
    {PadControl::Back, PcKey::Escape},           {PadControl::Start, PcKey::Escape},
    {PadControl::Guide, PcKey::Pause},
    {PadControl::DpadUp, PcKey::Up},             {PadControl::DpadDown, PcKey::Down},
    {PadControl::DpadLeft, PcKey::Left},         {PadControl::DpadRight, PcKey::Right},
    {PadControl::LeftStickUp, PcKey::Up},        {PadControl::LeftStickDown, PcKey::Down},
    {PadControl::LeftStickLeft, PcKey::Left},    {PadControl::LeftStickRight, PcKey::Right},
};
// clang-format on

// A stick counts as pushed in a direction once it is this far from its
// centre, in per cent of its travel, and as let go once it is back within
// STICK_RELEASED_PERCENT, so that a stick held near the edge does not chatter.
inline constexpr int STICK_PRESSED_PERCENT = 50;
inline constexpr int STICK_RELEASED_PERCENT = 35;

// The key press a control gives the PC: its key's, with nothing held and
// NumLock on, so that the keypad keys drift the viewer.
std::optional<KeyStroke> strokeForPad(PadControl control);

// A set of a pad's controls, one bit each.
using PadControls = std::uint32_t;
constexpr PadControls padBit(PadControl control) {
    return PadControls{1} << static_cast<int>(control);
}

// The directions the left stick is held in, from its position in per cent
// of its travel (-100 left or up .. 100 right or down) and the directions it
// was held in before.
PadControls stickDirections(int acrossPercent, int downPercent, PadControls before);

// A host's gamepads, each reported as the controls it holds now: a control
// newly pressed gives its key press once and repeats it while held
// (KeyRepeat), but for Pause, which the PC's keyboard never repeats; one
// let go stops repeating.
class PadInput {
public:
    static constexpr int MAX_PADS = 4;

    // Pad `pad` holds `held` at host time `nowNs`. Calls store(stroke) for each
    // key newly pressed, and returns every control newly pressed, keys or not.
    template <class Store>
    PadControls update(int pad, PadControls held, std::uint64_t nowNs, KeyRepeat& repeat,
                       Store&& store) {
        if (pad < 0 || pad >= MAX_PADS) {
            return 0;
        }
        const PadControls before = held_[static_cast<std::size_t>(pad)];
        held_[static_cast<std::size_t>(pad)] = held;
        for (int i = 0; i < PAD_CONTROL_COUNT; ++i) {
            const auto control = static_cast<PadControl>(i);
            const PadControls bit = padBit(control);
            const int source = SOURCE_BASE + pad * PAD_CONTROL_COUNT + i;
            if ((held & bit) != 0 && (before & bit) == 0) {
                if (const std::optional<KeyStroke> stroke = strokeForPad(control)) {
                    store(*stroke);
                    if (!stroke->pause) {
                        repeat.press(source, stroke->word, nowNs);
                    }
                }
            } else if ((held & bit) == 0 && (before & bit) != 0) {
                repeat.release(source);
            }
        }
        return held & ~before;
    }

    // The controls pad `pad` held when last reported.
    PadControls held(int pad) const {
        return pad >= 0 && pad < MAX_PADS ? held_[static_cast<std::size_t>(pad)] : 0;
    }

    // KeyRepeat sources from here on are the pads'; below are the host's own.
    static constexpr int SOURCE_BASE = 1000;

private:
    std::array<PadControls, MAX_PADS> held_{};
};

}  // namespace orvanth
