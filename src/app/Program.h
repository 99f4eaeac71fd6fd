#pragma once

#include <memory>

#include "app/ProgramState.h"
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

    // What the program holds, for hosts and tests that look inside.
    const ProgramState& state() const { return *state_; }

private:
    enum class Phase {
        NotStarted,
        AwaitingStartKey,
        FrameStart,
        AwaitingRetrace,
        FrameDrawn,
        Ended
    };

    void startUp();
    bool beginFlight(std::uint8_t key);
    void prepareFrame();
    void drawFrame();
    bool takeKeyAndCount();
    void shutDown();

    Platform& platform_;
    Phase phase_ = Phase::NotStarted;
    std::unique_ptr<ProgramState> state_;
};

}  // namespace orvanth
