#pragma once

#include <cstdint>

#include "pc/ScreenRenderer.h"

namespace orvanth {

class EmulatedPc;
class SdlDisplay;

// What the PC's display shows, put into the window: the screen renderer
// turns the PC's bytes into pixels, and the window shows them when they
// changed.
class WindowScreen {
public:
    explicit WindowScreen(SdlDisplay& display) : display_(display) {}

    // Shows the PC's screen as it is at `nanoseconds` (the cursor blinks);
    // true when it changed and was presented.
    bool show(const EmulatedPc& pc, std::uint64_t nanoseconds);

private:
    SdlDisplay& display_;
    ScreenRenderer renderer_;
};

}  // namespace orvanth
