#pragma once

#include "pc/Framebuffer.h"
#include "pc/MonitorAspect.h"
#include "picture/PictureFit.h"

namespace orvanth {

// The window's size: made for the PC's picture at the 4:3 of the monitor it
// was made for (MonitorAspect); where the picture goes in it is PictureFit's.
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

    // The first window size asked for in units of 320 x 240 (--scale).
    static PixelSize scaledWindowSize(int scale);
    // The first window of the `asked` size as it opens on a desktop of this
    // usable size: as asked where it fits, else the largest that does (at
    // least one unit): a whole multiple of 320 x 240 with integer scaling,
    // as the asked size is, which the picture fills by whole factors; the
    // largest 4:3 size with the other scalings, which fill any.
    static PixelSize fittedWindowSize(PixelSize asked, PictureScaling scaling,
                                      PixelSize usableDesktop);
};

}  // namespace orvanth
