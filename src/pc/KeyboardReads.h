#pragma once

#include <cstdint>
#include <optional>

#include "pc/PcKey.h"
#include "platform/KeyResult.h"

namespace orvanth {

// The operating system's two keyboard services on top of the BIOS buffer.
// Each takes at most one key word from the buffer, the oldest; here is what
// each gives the program for the word it took, or for none when no key
// waited. A word with ASCII 0 or 0xE0 and a scan code is an extended key
// (0xE0 is the enhanced keyboard's second cursor block); ASCII 0 with scan
// code 0 is Ctrl-Break; 0xE0 with scan code 0 is the character 0xE0 itself.

// Whether a key word is an extended key, which the poll gives as NUL and its
// scan code.
bool isExtendedKey(BiosKeyCode key);

// The blocking read of one character, without echo: an ordinary key gives
// its ASCII code (Ctrl-C 3), an extended key and Ctrl-Break give NUL alone
// and their scan code is discarded. Nothing when no key waited.
std::optional<std::uint8_t> readCharacter(std::optional<BiosKeyCode> taken);

// The poll: nothing when no key waited, one character for an ordinary key,
// NUL and the scan code for an extended key. Ctrl-Break is taken from the
// buffer and dropped, so the poll gives nothing for it.
KeyResult pollCharacter(std::optional<BiosKeyCode> taken);

}  // namespace orvanth
