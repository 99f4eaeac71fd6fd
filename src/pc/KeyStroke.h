#pragma once

#include "pc/PcKey.h"

namespace orvanth {

// One key press as the keyboard interrupt takes it: a key word for the
// buffer, or the Pause key (Ctrl+Num Lock likewise), which stores nothing
// and holds the program until the next key press (EmulatedPc::pressKey).
struct KeyStroke {
    BiosKeyCode word{};  // what the press stores, unless it is Pause
    bool pause = false;

    static constexpr KeyStroke pauseKey() { return {{}, true}; }

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

}  // namespace orvanth
