#pragma once

#include <optional>
#include <string_view>

#include "pc/KeyStroke.h"
#include "pc/PcKey.h"

namespace orvanth {

// One key press as a page reports it (a keydown event).
struct BrowserKeyPress {
    std::string_view code;   // KeyboardEvent.code: the physical key
    std::string_view key;    // KeyboardEvent.key: the character typed, or a key name
    KeyModifiers modifiers;  // shift keys held; Caps Lock and NumLock as the page sees them
    bool altGraph = false;   // AltGr held (which some systems also report as Ctrl+Alt)

    // How the page packs a key event's shift keys and lock states into one
    // number for the module (the page's half is in JsPage.cpp).
    enum ModifierBit : int {
        SHIFT = 1,
        CTRL = 2,
        ALT = 4,
        CAPS_LOCK = 8,
        NUM_LOCK = 16,
        ALT_GRAPH = 32,
    };
    // The press of a key event's names and its ModifierBit bits.
    static BrowserKeyPress of(std::string_view code, std::string_view key, int modifierBits);
};

// The key press the PC takes, if any (a key word for its keyboard buffer, or
// Pause), by the hosts' common key policy: the browser's names for the
// physical key and for what it typed ("Dead" for a dead key) are all the
// page adds.
std::optional<KeyStroke> strokeFor(const BrowserKeyPress& press);

}  // namespace orvanth
