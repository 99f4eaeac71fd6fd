#include "hosts/web/BrowserKeyPress.h"

#include "hosts/common/KeyPolicy.h"
#include "hosts/common/Utf8.h"
#include "hosts/web/BrowserKeyCodes.h"

namespace orvanth {

std::optional<BiosKeyCode> biosKeyFor(const BrowserKeyPress& press) {
    return KeyPolicy::biosKeyFor(HostKeyPress{
        .key = pcKeyForCode(press.code),
        .modifiers = press.modifiers,
        .altGraph = press.altGraph,
        .typed = Utf8::single(press.key),
        .dead = press.key == "Dead",
    });
}

}  // namespace orvanth
