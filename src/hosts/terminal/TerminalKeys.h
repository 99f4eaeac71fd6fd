#pragma once

#include <optional>

#include "hosts/terminal/TerminalInput.h"
#include "pc/PcKey.h"

namespace orvanth {

// The BIOS key word that a key or character from the terminal stores, or
// nothing for input that is no key press (replies, unknown sequences) or a
// combination the PC has no code for.
std::optional<BiosKeyCode> biosKeyOf(const TerminalInput& input);

}  // namespace orvanth
