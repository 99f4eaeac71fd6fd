#pragma once

#include <string>
#include <utility>

#include "picture/CrtScaler.h"
#include "picture/PictureLook.h"

namespace orvanth {

// Whether a look is drawn as chosen in an area, and the one note of its
// first fall-back: the crt look falls back to the scaling's sharp picture
// where its scanlines cannot be seen, and says so once. The window and the
// page both ask it.
class LookFallback {
public:
    // True when `look` is crt and shows its scanlines in `area`. The first
    // time the crt look falls back, takeNote() gives the line that says so.
    bool showsCrt(PictureLook look, PixelSize area) {
        if (look != PictureLook::Crt) {
            return false;
        }
        if (CrtScaler::showsScanlines(area)) {
            return true;
        }
        if (!fellBack_) {
            fellBack_ = true;
            note_ = CrtScaler::fallbackNote(area);
        }
        return false;
    }

    // The note of a fall-back not yet said, taken (empty when there is none).
    std::string takeNote() { return std::exchange(note_, {}); }

private:
    bool fellBack_ = false;
    std::string note_;
};

}  // namespace orvanth
