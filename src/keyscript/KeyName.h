#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/KeyStroke.h"
#include "pc/PcKey.h"

namespace orvanth {

// Reads a key written the way key scripts write them and gives the key press
// the PC takes for it: the word the BIOS puts in the keyboard buffer, or
// Pause. A printable character ("F", "+") or a name ("Up", "F11", "Alt+F4",
// "Ctrl+X", "Pause"; names ignore case) is the physical key that types it on
// the US layout, with its shift keys, translated through the BIOS key table;
// raw bytes ("0x1B", or "0x00,0x3B" for an extended key) go into the buffer
// as they are, with scan code 0 for a raw character. Nothing for anything
// else.
std::optional<KeyStroke> parseKeyName(std::string_view text);

// The key as a key script writes it, which parseKeyName reads back to a key
// the program takes the same way: a printable character as itself (but "#",
// which starts a comment), Space, Pause, an extended key as 0x00,0xNN and
// any other character as 0xNN.
std::string keyNameOf(KeyStroke key);

// True when the program quits on this key once it polls it.
bool quitsProgram(KeyStroke key);

}  // namespace orvanth
