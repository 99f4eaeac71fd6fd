#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "pc/KeyboardBuffer.h"
#include "pc/PcKey.h"

namespace orvanth {

// The key words the program's key reads took from the keyboard buffer,
// oldest first: what the PC reports to its host of the keys it gave the
// program, so that a host records a flight or times a key without watching
// the buffer.
//
// It keeps CAPACITY words, as many as the buffer holds. That is every key a
// host can see taken between two looks when it looks after each run of the
// program: a read takes only a key that waits, and no key is stored while
// the program runs. A host that looks less often, or never, finds the first
// CAPACITY keys kept and the later ones counted but lost, as a full
// keyboard buffer keeps the keys it has and loses the new one. The count
// stops at its largest value.
class KeysTaken {
public:
    static constexpr int CAPACITY = KeyboardBuffer::CAPACITY;

    void add(BiosKeyCode key) {
        if (count_ < CAPACITY) {
            words_[static_cast<std::size_t>(count_)] = key;
        }
        if (count_ < std::numeric_limits<int>::max()) {
            ++count_;
        }
    }

    // Every key taken, kept or lost.
    int count() const { return count_; }
    // The keys kept: the first CAPACITY taken, in the order taken.
    std::span<const BiosKeyCode> keys() const {
        return {words_.data(), static_cast<std::size_t>(std::min(count_, CAPACITY))};
    }

private:
    std::array<BiosKeyCode, CAPACITY> words_{};
    int count_ = 0;
};

}  // namespace orvanth
