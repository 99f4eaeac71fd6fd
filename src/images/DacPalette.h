#pragma once

#include <array>

#include "images/Rgb.h"
#include "pc/EmulatedPc.h"
#include "pc/ScreenRenderer.h"

namespace orvanth {

// The DAC palette as 8-bit colours, scaled the way the display shows it.
inline RgbPalette toRgbPalette(const std::array<PaletteEntry, 256>& dac) {
    RgbPalette palette;
    for (std::size_t i = 0; i < dac.size(); ++i) {
        palette[i] = {ScreenRenderer::scaleComponent(dac[i].red),
                      ScreenRenderer::scaleComponent(dac[i].green),
                      ScreenRenderer::scaleComponent(dac[i].blue)};
    }
    return palette;
}

}  // namespace orvanth
