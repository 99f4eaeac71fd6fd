/*
 * Queues key words in a fixed ring, changing nothing when a push or take fails.
 */
#include "pc/KeyboardBuffer.h"

namespace orvanth {

bool KeyboardBuffer::push(BiosKeyCode key) {
    if (count_ == CAPACITY) {
        return false;
    }
    // With head_ 13 and count_ 4, the new word goes to slot 2.
    words_[(head_ + count_) % CAPACITY] = key;
    ++count_;
    return true;
}

std::optional<BiosKeyCode> KeyboardBuffer::take() {
    if (count_ == 0) {
        return std::nullopt;
    }
    const BiosKeyCode key = words_[head_];
    head_ = (head_ + 1) % CAPACITY;
    --count_;
    return key;
}

}  // namespace orvanth
