#pragma once

#include "hosts/window/PictureScaling.h"
#include "pc/Framebuffer.h"
#include "pc/MonitorAspect.h"

namespace orvanth {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where the PC's picture goes in the window. Both screen modes are shown at
// the 4:3 aspect of the monitor they were made for (MonitorAspect).
class WindowLayout {
public:
    // The smallest 4:3 size with whole pixels for the 320-pixel-wide mode.
    static constexpr PixelSize UNIT{Framebuffer::WIDTH, monitorHeightFor(Framebuffer::WIDTH)};
    // The share of the desktop the first window may take, in per cent, to
    // leave room for window decorations and panels.
    static constexpr int COMFORTABLE_PERCENT = 90;

    // The first window size: the largest whole multiple of 320 x 240 that fits
    // comfortably on a desktop of this usable size (at least one unit).
    static PixelSize initialWindowSize(PixelSize usableDesktop);

    // The largest 4:3 rectangle centred in the output, with black bars on the
    // other two sides.
    static PixelRect letterbox(PixelSize output);

    // Where a picture of `source` pixels goes in the output with the given
    // scaling. Sharp and nearest fill the letterbox. Integer takes whole
    // factors for each direction: of the pairs that fit, the one whose shape
    // comes nearest to 4:3 (by ratio), the larger when two come as near; the
    // picture is centred, black around it. Where not even one whole factor
    // fits (a text screen in the smallest window), integer fills the
    // letterbox too.
    static PixelRect pictureArea(PictureScaling scaling, PixelSize output, PixelSize source);
};

}  // namespace orvanth
