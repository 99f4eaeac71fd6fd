#pragma once

#include "platform/KeyResult.h"

namespace orvanth {

constexpr std::uint8_t ESCAPE_CHARACTER = 27;

// The keys that end the flight, as the keyboard poll hands them over: Q in
// either case and Escape. An extended key never quits, whatever its scan code.
inline bool isQuitKey(KeyResult key) {
    const KeyResult upper = upperCase(key);
    return upper.isCharacter('Q') || upper.isCharacter(ESCAPE_CHARACTER);
}

}  // namespace orvanth
