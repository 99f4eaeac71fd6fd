#pragma once

#include <cstdint>

#include "hosts/common/PadKeys.h"

namespace orvanth {

// The controls held, from the browser's standard gamepad's buttons held
// (Gamepad.mapping "standard": bit n for button n).
PadControls padControlsOfButtons(std::uint32_t buttons);

}  // namespace orvanth
