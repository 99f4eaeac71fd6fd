/*
 * Unpacks a page's key event into a press, then restates it in the hosts' common terms so that
 * KeyPolicy decides what the PC receives.
 */
#include "hosts/web/BrowserKeyPress.h"

#include "hosts/common/KeyPolicy.h"
#include "hosts/web/BrowserKeyCodes.h"
#include "text/Utf8.h"

namespace orvanth {

// Holds views of both names, not copies, so the caller's text must outlive the press. Bits of 9 (1
// + 8) give shift and Caps Lock.
BrowserKeyPress BrowserKeyPress::of(std::string_view code, std::string_view key, int modifierBits) {
    return BrowserKeyPress{
        .code = code,
        .key = key,
        .modifiers = KeyModifiers{.shift = (modifierBits & SHIFT) != 0,
                                  .ctrl = (modifierBits & CTRL) != 0,
                                  .alt = (modifierBits & ALT) != 0,
                                  .capsLock = (modifierBits & CAPS_LOCK) != 0,
                                  .numLock = (modifierBits & NUM_LOCK) != 0},
        .altGraph = (modifierBits & ALT_GRAPH) != 0,
    };
}

std::optional<KeyStroke> strokeFor(const BrowserKeyPress& press) {
    return KeyPolicy::strokeFor(HostKeyPress{
        .key = pcKeyForCode(press.code),
        .modifiers = press.modifiers,
        .altGraph = press.altGraph,
        .typed = Utf8::single(press.key),
        .dead = press.key == "Dead",
    });
}

}  // namespace orvanth
