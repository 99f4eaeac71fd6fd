#pragma once

#include <cstdint>
#include <vector>

#include "images/PictureShape.h"
#include "images/PngEncoder.h"
#include "images/Rgb.h"
#include "pc/EmulatedPc.h"
#include "pc/MonitorAspect.h"
#include "pc/ScreenRenderer.h"
#include "picture/SharpScaler.h"

namespace orvanth {

// A picture of palette indices as it is encoded: width x height indices, rows
// top to bottom, with its palette and the shape of its pixels.
struct IndexedPicture {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    RgbPalette palette{};
    PixelAspect aspect;
};

// The PC's screen as a PNG file: in the graphics mode the 320 x 200 indexed
// picture (each pixel a block of the scale) with the palette of this moment,
// every pixel keeping its palette index; in the text mode the 720 x 400
// picture as the display shows it at `nanoseconds` (which picks the cursor's
// blink phase); either with its pixels' shape on the 4:3 monitor declared.
// The window's screenshots and the capture tool's files are made here, so
// both write the same bytes for the same screen.
//
// The text screen may instead be pictured at the graphics picture's size,
// when that is 4:3 in square pixels (each screen pixel a 5 x 6 block), so
// that a series of pictures has one shape: scaled sharply, every text pixel
// the same size, only the columns where two of them meet blended (the rows
// of 400 go into 1200 three times).
enum class TextPictureSize { Own, LikeGraphics };

class ScreenPng {
public:
    explicit ScreenPng(PictureScale scale = {}, TextPictureSize textSize = TextPictureSize::Own);

    const std::vector<std::uint8_t>& encode(const EmulatedPc& pc, std::uint64_t nanoseconds);

    // The graphics screen as the picture its files are made of, at the
    // scale; valid until the next call. An animation of the screen is made
    // of the same picture.
    const IndexedPicture& graphicsPicture(const EmulatedPc& pc);
    const std::vector<std::uint8_t>& encode(const IndexedPicture& picture);

private:
    PictureScale scale_;
    std::vector<std::uint8_t> scaled_;  // keeps its room from frame to frame
    IndexedPicture picture_;
    PngEncoder png_;
    ScreenRenderer text_;
    bool textLikeGraphics_;
    SharpScaler textScaler_;
    std::vector<std::uint32_t> scaledText_;
};

}  // namespace orvanth
