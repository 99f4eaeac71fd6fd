#pragma once

#include "picture/PictureScaling.h"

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

// Where the PC's picture goes in the space a host has for it (a window, a
// page's screen area): both screen modes at the 4:3 of the monitor they
// were made for (MonitorAspect), as large as fits, centred.
class PictureFit {
public:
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
