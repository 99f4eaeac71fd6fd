#pragma once

#include <optional>

#include "hosts/terminal/TerminalInput.h"
#include "pc/PcKey.h"

namespace orvanth {

// The BIOS key word that a key or character from the terminal stores, by the
// key policy every host shares, or nothing for input that is no key press
// (replies, unknown sequences), a combination the PC has no code for, or a
// character it cannot show.
std::optional<BiosKeyCode> biosKeyOf(const TerminalInput& input);

}  // namespace orvanth
