#pragma once

#include <cstdint>
#include <optional>

#include "pc/KeyboardReads.h"
#include "pc/PcKey.h"

namespace orvanth {

// What the program gets for a key word: at the prompt (a blocking read)
// and in the flight (the poll). A script may name a key by another word
// that the program takes the same way (an enhanced arrow's 0xE0 is written
// as 0), so words read back from a script are compared by this.
struct Taken {
    std::optional<std::uint8_t> read;
    KeyResult polled;
    friend bool operator==(const Taken&, const Taken&) = default;
};

inline Taken takenAs(BiosKeyCode key) { return {readCharacter(key), pollCharacter(key)}; }

}  // namespace orvanth
