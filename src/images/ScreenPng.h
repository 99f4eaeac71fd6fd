#pragma once

#include <cstdint>
#include <vector>

#include "images/PngEncoder.h"
#include "pc/EmulatedPc.h"
#include "pc/ScreenRenderer.h"

namespace orvanth {

// The PC's screen as a PNG file: in the graphics mode the 320 x 200 indexed
// picture with the palette of this moment, every pixel keeping its palette
// index; in the text mode the 720 x 400 picture as the display shows it at
// `nanoseconds` (which picks the cursor's blink phase); either with its
// pixels' shape on the 4:3 monitor declared. These are the bytes the capture
// tool writes for the same screen.
class ScreenPng {
public:
    const std::vector<std::uint8_t>& encode(const EmulatedPc& pc, std::uint64_t nanoseconds);

private:
    PngEncoder png_;
    ScreenRenderer text_;
};

}  // namespace orvanth
