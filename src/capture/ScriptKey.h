#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvanth::capture {

// One key as the BIOS keyboard buffer stores it: the character code and the
// scan code. An extended key (arrow, function key) has character 0.
struct ScriptKey {
    std::uint8_t ascii = ' ';
    std::uint8_t scanCode = 0;

    bool isExtended() const { return ascii == 0 && scanCode != 0; }
    // True for the keys the program quits on: "Q", "q" and Escape.
    bool quitsProgram() const { return ascii == 'Q' || ascii == 'q' || ascii == 27; }

    friend bool operator==(const ScriptKey&, const ScriptKey&) = default;
};

// Reads a key written the way key scripts write them: one printable
// character as itself ("F", "+"), a name ("Up", "F11", "Alt+F4", "Ctrl+X";
// names ignore case), a raw byte ("0x1B") or a raw extended key ("0x00,0x3B").
// Nothing for anything else.
std::optional<ScriptKey> parseKeyName(std::string_view text);

}  // namespace orvanth::capture
