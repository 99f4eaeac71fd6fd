#pragma once

#include "platform/Platform.h"

namespace orvanth {

// Colours 0..63 become a ramp of pure red, entry i = (i, 0, 0) in 6-bit DAC
// components; colours 64..255 keep the graphics mode's defaults.
void loadRedPalette(Platform& platform);

}  // namespace orvanth
