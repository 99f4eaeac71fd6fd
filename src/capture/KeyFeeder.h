#pragma once

#include <cstddef>

#include "capture/KeyScript.h"

namespace orvanth::capture {

// Types a script's flight keys into the keyboard buffer at their frames.
// The keys of frame N go in when frame N has been drawn, before its poll.
// The buffer holds only 15 keys; keys that find it full are held back, in
// order, and go in at the next frames as the program takes keys out.
class KeyFeeder {
public:
    explicit KeyFeeder(const KeyScript& script) : script_(script) {}

    // Pushes every key due by `frame` that has not gone in yet, oldest first,
    // until tryPush(key) answers false (the buffer is full).
    template <typename TryPush>
    void feed(int frame, TryPush&& tryPush) {
        while (next_ < script_.keys.size() && script_.keys[next_].frame <= frame &&
               tryPush(script_.keys[next_].key)) {
            ++next_;
        }
    }

private:
    const KeyScript& script_;
    std::size_t next_ = 0;  // the first key not yet in the buffer
};

}  // namespace orvanth::capture
