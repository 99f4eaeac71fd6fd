#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "pc/PcKey.h"

namespace orvanth {

// The PC key at the place of each physical key a page sees, by the name the
// browser gives it (KeyboardEvent.code). The names stand for positions on a
// US keyboard whatever the layout in use, as PcKey does. Keys the PC has no
// counterpart for (Windows keys, media keys, the shift keys themselves, the
// locks) are not listed.
struct BrowserKeyCode {
    std::string_view code;
    PcKey key;
};

// Every physical key the PC has a counterpart for.
std::span<const BrowserKeyCode> browserKeyCodes();

// The PC key at the place the browser names, if the PC has one there.
std::optional<PcKey> pcKeyForCode(std::string_view code);

}  // namespace orvanth
