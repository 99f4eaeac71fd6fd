#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/PcKey.h"

namespace orvanth {

// One thing a terminal sent: a key of the PC's keyboard with its shift keys, a
// typed character that no US key types,
// the terminal's answer to one of our questions, or something the program has
// no use for (focus reports, mouse, keys the PC lacks).
struct TerminalInput {
    enum class Kind { Key, Character, Reply, Ignored };

    Kind kind = Kind::Ignored;
    PcKey key = PcKey::Escape;
    KeyModifiers modifiers;
    // The character typed: for Character, the one no US key types; for a
    // Key that came as a plain printable character, that character; else 0.
    char32_t typed = 0;
    std::string_view reply;  // Reply: the whole sequence, in the decoded bytes
};

struct DecodedInput {
    // Bytes taken from the front of the input; 0 when they begin a sequence
    // that is not complete yet.
    std::size_t length = 0;
    TerminalInput input;
};

// Decodes the first thing in `bytes`, as the common terminals send it in raw
// mode: plain characters and control characters, Alt as a leading Esc, the
// cursor, editing and function keys of the VT and xterm families (with their
// modifier parameter), the Linux console's F1-F5, application keypad codes,
// the kitty keyboard protocol's CSI u keys (which tell the keypad apart), and
// the answers to device-attribute, size and graphics queries.
//
// An Esc alone cannot be told from the start of a sequence until a moment has
// passed without more bytes: while `moreMayFollow` is true an unfinished
// sequence gives length 0; once the caller has waited, it calls again with
// false, and the bytes so far are taken as keys (Esc, or Alt with the next
// key). `bytes` must not be empty.
DecodedInput decodeTerminalInput(std::string_view bytes, bool moreMayFollow);

}  // namespace orvanth
