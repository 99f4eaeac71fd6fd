#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/KeyTranslator.h"

namespace orvanth::capture {

// A key the script puts in the keyboard buffer just before frame `frame`
// polls it.
struct TimedKey {
    int frame = 1;
    BiosKeyCode key;
};

// A flight as a key script says it: the key that answers "Press any key to
// begin..." and the keys typed during the flight, in the order they reach the
// keyboard buffer (by frame, and in script order within a frame).
struct KeyScript {
    BiosKeyCode startKey = *KeyTranslator::translate(PcKey::Space, {});  // when none is named
    std::vector<TimedKey> keys;

    // True when one of the flight's keys makes the program quit.
    bool quits() const;
};

// Reads a key script: one key a line, "start KEY" for the start prompt or
// "N KEY" for frame N (counted from 1); "#" starts a comment, blank lines are
// skipped. A line that is neither is a usage error naming sourceName and the
// line number.
KeyScript parseKeyScript(std::string_view text, const std::string& sourceName);

// Reads the script from a file, or from standard input for "-".
KeyScript loadKeyScript(const std::string& path);

}  // namespace orvanth::capture
