#pragma once

#include <cstdint>

namespace orvanth {

// What the keyboard poll hands the program: nothing, one character, or NUL
// followed by the scan code of an extended key. At most two bytes, so it
// lives by value and never allocates.
struct KeyResult {
    std::uint8_t length = 0;
    std::uint8_t bytes[2] = {0, 0};

    static KeyResult none() { return {}; }
    static KeyResult character(std::uint8_t c) { return {1, {c, 0}}; }
    static KeyResult extended(std::uint8_t scan) { return {2, {0, scan}}; }

    bool empty() const { return length == 0; }
    bool isCharacter(std::uint8_t c) const { return length == 1 && bytes[0] == c; }
    bool isExtended(std::uint8_t scan) const {
        return length == 2 && bytes[0] == 0 && bytes[1] == scan;
    }
    friend bool operator==(const KeyResult& a, const KeyResult& b) {
        return a.length == b.length && (a.length < 1 || a.bytes[0] == b.bytes[0]) &&
               (a.length < 2 || a.bytes[1] == b.bytes[1]);
    }
};

// Upper-cases every byte "a".."z" of a key result, the scan code of an
// extended key included (so Alt+F1, scan code 104 = "h", becomes 72).
inline KeyResult upperCase(KeyResult key) {
    for (int i = 0; i < key.length; ++i) {
        if (key.bytes[i] >= 'a' && key.bytes[i] <= 'z') {
            key.bytes[i] = static_cast<std::uint8_t>(key.bytes[i] - 'a' + 'A');
        }
    }
    return key;
}

}  // namespace orvanth
