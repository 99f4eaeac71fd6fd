#pragma once

#include "picture/NearestScaler.h"
#include "picture/PictureScaling.h"
#include "picture/SharpScaler.h"

namespace orvanth {

// One scaler of each kind, each keeping its tables, and the one a scaling
// asks for: the window keeps them from frame to frame, the probe that
// judges its pictures scales as it does.
class PictureScalers {
public:
    PictureScaler& forScaling(PictureScaling scaling) {
        if (scaling == PictureScaling::Sharp) {
            return sharp_;
        }
        return nearest_;
    }

private:
    SharpScaler sharp_;
    NearestScaler nearest_;
};

}  // namespace orvanth
