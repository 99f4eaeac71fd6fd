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
    // Changed graphics pixels are found a word of WORD_PIXELS at a time and
    // gathered in bands of BAND_ROWS rows. In a band, each run of changed
    // words makes one rectangle, trimmed to the pixels that changed; runs
    // JOIN_GAP_WORDS apart or less make one. Bands of two rows and no joins
    // over unchanged words follow a sloping line closely: a turning craft's
    // changes come to some 7,000 pixels in 80 rectangles, where bands of
    // four rows joined over two words made 10,500 in 37. Each pixel of a
    // rectangle is scaled and copied many times over in the window (ten
    // times at 960 x 720, forty at 1920 x 1440), which outweighs the
    // display's cost of a rectangle more.
    static constexpr int WORD_PIXELS = 8;
    static constexpr int BAND_ROWS = 2;
    static constexpr int JOIN_GAP_WORDS = 0;

    // Compares `screen` (its cursor and blinking text shown or hidden as
    // given) with the last one taken, puts what differs into `out` and keeps
    // the new one. `out` is empty when nothing changed.
    void take(const ScreenView& screen, bool cursorShown, bool blinkingTextShown,
              ChangedRegions& out);

private:
    static constexpr int TEXT_CELLS = EmulatedPc::TEXT_COLUMNS * EmulatedPc::TEXT_ROWS;

    void takeGraphics(const ScreenView& screen, ChangedRegions& out);
    // The changed pixels of words firstWord..endWord-1 in the band at `top`.
    PictureRect trimmed(const ScreenView& screen, int top, const std::uint64_t* rowWords,
                        int firstWord, int endWord) const;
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
