#pragma once

#include <SDL.h>

#include <optional>

#include "hosts/common/KeyPolicy.h"

namespace orvanth {

class EmulatedPc;
class FrameLog;

// The window's keys into the PC's keyboard buffer. SDL reports a key going
// down and, separately, the text it typed; the two become one BIOS key word.
class SdlKeyInput {
public:
    // Each key stored is written to `frameLog`.
    SdlKeyInput(EmulatedPc& pc, FrameLog& frameLog) : pc_(pc), frameLog_(frameLog) {}

    // A key went down, or repeats while held (the keyboard's typematic
    // repeat, which the PC stores like any key press).
    void keyDown(const SDL_Keysym& keysym);
    // Text typed, as SDL gives it (UTF-8).
    void textTyped(const char* utf8);
    // No more events wait: a key press without text stands as it is.
    void flush();

private:
    void store(std::optional<KeyStroke> stroke);

    EmulatedPc& pc_;
    FrameLog& frameLog_;
    KeyTextPairing pairing_;
};

}  // namespace orvanth
