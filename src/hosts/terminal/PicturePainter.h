#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hosts/terminal/PictureLayout.h"
#include "pc/ChangedRegions.h"
#include "pc/PaletteEntry.h"

namespace orvanth {

// Turns the graphics screen into the bytes a terminal draws it from, in one
// of the ways terminals show pictures.
class PicturePainter {
public:
    virtual ~PicturePainter() = default;

    // Appends to `out` what draws the changed parts of the picture (in its
    // pixels) at its place in `layout`; after a clear screen or a new layout,
    // `changes` is the whole picture.
    virtual void paint(const std::uint8_t* framebuffer,
                       const std::array<PaletteEntry, 256>& palette, const PictureLayout& layout,
                       const ChangedRegions& changes, std::string& out) = 0;

    // The most cells this painter's picture may cover; by default all the
    // terminal has.
    virtual PictureLimit largestPicture() const { return {}; }

    // What to send to remove the picture from the terminal (the screen's
    // clear does it for some kinds; others keep pictures apart from text).
    virtual std::string_view removal() const { return {}; }
};

// Appends the cursor movement to a cell, 1-based.
void appendMoveTo(std::string& out, int row, int column);
// Appends a number in decimal.
void appendNumber(std::string& out, int value);

}  // namespace orvanth
