#pragma once

#include <memory>

#include "platform/Platform.h"

namespace orvanth {

// Why the program handed control back to its host.
enum class StepResult {
    NeedKey,      // the start-up prompt waits for a key: push one, then step again
    NeedRetrace,  // the frame waits for vertical retrace: advance time, then step again
    FrameDrawn,   // this frame's lines are drawn and its key is not yet polled
    Ended,        // the program has shown its farewell and returned to the system
};

// The whole program, driven by its host one step at a time, so that a host
// that cannot block (a browser page) runs it as well as one that can.
// step() runs until the program has to wait for something the host supplies.
class Program {
public:
    explicit Program(Platform& platform);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    StepResult step();

private:
    struct State;
    std::unique_ptr<State> state_;  // everything the program owns, made once at start-up
};

}  // namespace orvanth
