#pragma once

#include <cstdint>

#include "hosts/headless/HeadlessHost.h"

namespace orvanth {

// The keys of a long flight, played round and round: runs of one key pressed
// every frame, long enough to carry speed, turn rates and drift past the
// 16-bit range, each followed by frames without keys in which the craft and
// the camera fly to the position limit, the camera follows, passes the craft
// or falls behind the far limit; bursts that overfill the keyboard buffer;
// keys that are no command. It never presses a quit key.
class SoakKeyScript {
public:
    // Pushes the keys of the frame about to be polled, if any.
    void pushFrameKeys(HeadlessHost& host);

    // Frames in one round of the script.
    static long roundFrames();

private:
    int step_ = 0;
    long frameInStep_ = 0;
};

}  // namespace orvanth
