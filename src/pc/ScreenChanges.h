#pragma once

#include <array>
#include <cstdint>

#include "pc/ChangedRegions.h"
#include "pc/EmulatedPc.h"
#include "pc/Framebuffer.h"
#include "pc/ScreenView.h"

namespace orvanth {

// What the screen showed when its picture was last taken, and what has
// changed since. Comparing the video memory with this copy finds every
// change, whoever made it (a line, an erase, the status text, a scroll), at
// a few microseconds a picture and without a cost on each pixel written.
//
// The changes come in screen units: pixels of the 320 x 200 graphics mode,
// cells of the 80 x 25 text mode. A mode change, a palette change or the
// first picture make the whole screen.
class ScreenChanges {
public:
    // Changed graphics rows are gathered in bands of this many rows, one
    // rectangle a band at most.
    static constexpr int BAND_ROWS = 8;

    // Compares `screen` (its cursor and blinking text shown or hidden as
    // given) with the last one taken, puts what differs into `out` and keeps
    // the new one. `out` is empty when nothing changed.
    void take(const ScreenView& screen, bool cursorShown, bool blinkingTextShown,
              ChangedRegions& out);

private:
    static constexpr int TEXT_CELLS = EmulatedPc::TEXT_COLUMNS * EmulatedPc::TEXT_ROWS;

    void takeGraphics(const ScreenView& screen, ChangedRegions& out);
    void takeText(const ScreenView& screen, bool cursorShown, bool blinkingTextShown,
                  ChangedRegions& out);
    void keepWhole(const ScreenView& screen, bool cursorShown, bool blinkingTextShown);

    bool valid_ = false;
    VideoMode mode_ = VideoMode::Text80x25;
    std::array<std::uint8_t, Framebuffer::SIZE> framebuffer_{};
    std::array<PaletteEntry, 256> palette_{};
    std::array<TextCell, TEXT_CELLS> cells_{};
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
    bool cursorShown_ = false;
    bool blinkingTextShown_ = false;
};

}  // namespace orvanth
