#pragma once

#include <array>
#include <optional>

#include "pc/PcKey.h"

namespace orvanth {

// The BIOS keyboard buffer: a ring of key words (ASCII code and scan code)
// that the keyboard interrupt fills and the keyboard services empty, oldest
// first. It holds 15 words; a key pressed while it is full is lost.
class KeyboardBuffer {
public:
    static constexpr int CAPACITY = 15;

    // False, and the key dropped, when the buffer is full.
    bool push(BiosKeyCode key);
    // Takes the oldest word; nothing when the buffer is empty.
    std::optional<BiosKeyCode> take();
    int size() const { return count_; }

private:
    std::array<BiosKeyCode, CAPACITY> words_{};
    int head_ = 0;  // the oldest word
    int count_ = 0;
};

}  // namespace orvanth
