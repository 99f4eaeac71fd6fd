#pragma once

#include "pc/KeyStroke.h"

namespace orvanth {

// The hold of the PC's keyboard interrupt: the Pause key holds the running
// program, and the next key press, whatever it is, ends the hold and is
// stored nowhere. Key releases and the shift keys never reach it. Kept
// apart from the PC so that whoever reads a list of key presses ahead (a
// key script's reader, a recorder) knows which of them the program sees.
class KeyboardHold {
public:
    // True when the press is the hold's: Pause beginning it, or the key
    // that ends it; false for a key that goes on to the buffer.
    bool takes(KeyStroke stroke) {
        if (held_ || stroke.pause) {
            held_ = !held_;
            return true;
        }
        return false;
    }

    bool held() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace orvanth
