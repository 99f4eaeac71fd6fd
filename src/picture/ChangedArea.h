#pragma once

#include "pc/ChangedRegions.h"
#include "picture/PictureFit.h"

namespace orvanth {

// Where a changed part of the picture lands in the window, when the picture
// of `pictureSize` is scaled into `area`: every window pixel whose own
// extent, laid back onto the picture, meets the part. The nearest scaler
// reads a pixel inside that extent and the sharp one blends only pixels
// inside it, so no window pixel outside the result depends on the part.
PixelRect changedWindowArea(const PictureRect& part, PixelSize pictureSize, const PixelRect& area);

}  // namespace orvanth
