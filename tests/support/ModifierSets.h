#pragma once

// The modifier combinations the key tables are written with, and the words
// that stand for "no code" and for the Pause key, which has none.
#include "pc/PcKey.h"

namespace orvanth::key_cases {

constexpr int NO_CODE = -1;
constexpr int PAUSE = -2;

constexpr KeyModifiers PLAIN{};
constexpr KeyModifiers SHIFT{.shift = true};
constexpr KeyModifiers CTRL{.ctrl = true};
constexpr KeyModifiers ALT{.alt = true};
constexpr KeyModifiers CTRL_ALT{.ctrl = true, .alt = true};
constexpr KeyModifiers CTRL_SHIFT{.shift = true, .ctrl = true};
constexpr KeyModifiers CAPS{.capsLock = true};
constexpr KeyModifiers SHIFT_CAPS{.shift = true, .capsLock = true};
constexpr KeyModifiers NUM{.numLock = true};
constexpr KeyModifiers SHIFT_NUM{.shift = true, .numLock = true};
constexpr KeyModifiers CTRL_NUM{.ctrl = true, .numLock = true};
constexpr KeyModifiers ALT_NUM{.alt = true, .numLock = true};

}  // namespace orvanth::key_cases
