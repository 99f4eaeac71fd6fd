#pragma once

#include <string>

#include "picture/CrtScaler.h"
#include "picture/LookFallback.h"
#include "picture/NearestScaler.h"
#include "picture/PictureLook.h"
#include "picture/PictureScaling.h"
#include "picture/SharpScaler.h"

namespace orvanth {

// One scaler of each kind, each keeping its tables, and the one a scaling
// and a look ask for: the window keeps them from frame to frame, the probe
// that judges its pictures scales as it does.
class PictureScalers {
public:
    PictureScaler& forScaling(PictureScaling scaling) {
        if (scaling == PictureScaling::Sharp) {
            return sharp_;
        }
        return nearest_;
    }

    // The scaler for a picture scaled into `area`: the crt look's where
    // it shows scanlines there, else the scaling's. The first time the crt
    // look falls back, takeNote() gives the line that says so.
    PictureScaler& forLook(PictureScaling scaling, PictureLook look, PixelSize area) {
        if (fallback_.showsCrt(look, area)) {
            return crt_;
        }
        return forScaling(scaling);
    }

    // The note of a fall-back not yet said, taken (empty when there is none).
    std::string takeNote() { return fallback_.takeNote(); }

private:
    SharpScaler sharp_;
    NearestScaler nearest_;
    CrtScaler crt_;
    LookFallback fallback_;
};

}  // namespace orvanth
