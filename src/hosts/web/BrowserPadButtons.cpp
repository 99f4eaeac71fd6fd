#include "hosts/web/BrowserPadButtons.h"

#include <optional>

namespace orvanth {

namespace {

// The browser's standard gamepad (Gamepad.mapping "standard"): the control
// behind each of its button numbers. The triggers (6, 7) give nothing, and
// the middle button (16) stays the system's.
constexpr std::optional<PadControl> STANDARD_PAD_BUTTONS[] = {
    PadControl::BottomFace,
    PadControl::RightFace,
    PadControl::LeftFace,
    PadControl::TopFace,
    PadControl::LeftShoulder,
    PadControl::RightShoulder,
    std::nullopt,
    std::nullopt,
    PadControl::Back,
    PadControl::Start,
    PadControl::LeftStickButton,
    PadControl::RightStickButton,
    PadControl::DpadUp,
    PadControl::DpadDown,
    PadControl::DpadLeft,
    PadControl::DpadRight,
    std::nullopt,
};

}  // namespace

// The controls held, from the standard gamepad's buttons held (bit n for
// button n).
PadControls padControlsOfButtons(std::uint32_t buttons) {
    PadControls held = 0;
    int number = 0;
    for (const std::optional<PadControl>& control : STANDARD_PAD_BUTTONS) {
        if (control && (buttons & (std::uint32_t{1} << number)) != 0) {
            held |= padBit(*control);
        }
        ++number;
    }
    return held;
}

}  // namespace orvanth
