#pragma once

#include <cstdint>
#include <memory>

#include "app/Program.h"
#include "hosts/common/RefreshPacer.h"
#include "pc/EmulatedPc.h"

namespace orvanth {

// Runs the program on an emulated PC with no display, no keyboard and no
// clock of its own: keys come from whoever drives it, and virtual time starts
// at 0 and moves only when a frame waits for retrace, to the start of the next
// refresh. So frame N is drawn at N / 70.086 s and every run is reproducible
// to the pixel. Several hosts can run side by side in one process.
class HeadlessHost {
public:
    enum class Event {
        StartPrompt,  // "Press any key to begin..." waits: no key is buffered, or Pause holds it
        FrameDrawn,   // frame frameNumber() is shown; its key is not yet polled (or, while
                      // the Pause key holds the program, the screen is shown again)
        Ended,        // the farewell screen is up and the program has exited
    };

    HeadlessHost();
    ~HeadlessHost();

    EmulatedPc& pc() { return *pc_; }
    const EmulatedPc& pc() const { return *pc_; }
    const Program& program() const { return *program_; }

    // Runs the program to its next event. Keys pushed into pc() before the
    // call are in the keyboard buffer when the program next reads it: at the
    // prompt, or at the poll of the frame just reported.
    Event next();

    // Frames shown so far, those shown while the program was held among
    // them; the first is frame 1.
    int frameNumber() const { return pacer_.framesDrawn(); }
    bool ended() const { return ended_; }

    // Pushes an ordinary key (scan code 0 is enough for the program) or an
    // extended key (NUL and a scan code).
    void pushCharacter(std::uint8_t ascii) { pc_->pushKey(ascii, 0); }
    void pushExtended(std::uint8_t scanCode) { pc_->pushKey(0, scanCode); }

private:
    std::unique_ptr<EmulatedPc> pc_;
    std::unique_ptr<Program> program_;
    RefreshPacer pacer_{*pc_, *program_};
    std::uint64_t virtualTime_ = 0;
    bool ended_ = false;
};

}  // namespace orvanth
