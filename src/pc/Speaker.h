#pragma once

#include <limits>

namespace orvanth {

// The PC speaker, as far as the program can use it: beep requests are counted
// until the host takes them and sounds them (or not).
class Speaker {
public:
    // A host that never takes them sees the count stop at its largest value.
    void beep() {
        if (pending_ < std::numeric_limits<int>::max()) {
            ++pending_;
        }
    }
    // The beeps requested since the last call.
    int takeBeeps() {
        const int beeps = pending_;
        pending_ = 0;
        return beeps;
    }

private:
    int pending_ = 0;
};

}  // namespace orvanth
