#pragma once

#include <optional>

#include "hosts/terminal/TerminalInput.h"
#include "pc/KeyStroke.h"
#include "pc/PcKey.h"

namespace orvanth {

// The key press that a key or character from the terminal gives the PC (the
// BIOS key word it stores, or Pause), by the key policy every host shares,
// or nothing for input that is no key press (replies, unknown sequences), a
// combination the PC has no code for, or a character it cannot show.
std::optional<KeyStroke> strokeOf(const TerminalInput& input);

}  // namespace orvanth
