#include "SoakKeyScript.h"

#include "platform/ScanCodes.h"

namespace orvanth {

namespace {

constexpr std::uint8_t SCAN_ALT_F1 = 104;  // "h" upper-cased: the up arrow
constexpr std::uint8_t SCAN_ALT_F9 = 112;  // "p" upper-cased: the down arrow

// One step: `presses` frames in each of which `keysPerFrame` copies of the key
// are pushed, then `idleFrames` frames without keys. A character of 0 means
// the extended key with the scan code.
struct ScriptStep {
    std::uint8_t character;
    std::uint8_t scanCode;
    int presses;
    int keysPerFrame;
    int idleFrames;
};

constexpr ScriptStep SCRIPT[] = {
    {'f', 0, 7000, 1, 3000},        // speed past 32767: it wraps and the craft turns back
    {0, SCAN_RIGHT, 400, 1, 2000},  // yaw 400 degrees a frame
    {0, SCAN_UP, 250, 1, 2000},
    {'a', 0, 1, 1, 4000},     // follow the craft, wherever the clamp holds it
    {'+', 0, 17000, 1, 0},    // drift z past 16 bits while following
    {'A', 0, 1, 1, 5000},     // drift with it: to the position limit
    {'6', 0, 9000, 1, 2000},  // and in x, and y
    {'8', 0, 9000, 1, 2000},
    {'5', 0, 1, 1, 100},
    {'-', 0, 400, 1, 3000},  // the camera flies forward past the craft
    {'C', 0, 1, 1, 500},
    {'x', 0, 200, 1, 200},      // no command
    {0, SCAN_F1, 200, 1, 200},  // no command either
    {'B', 0, 7000, 1, 3000},    // backwards, past -32768
    {0, SCAN_LEFT, 900, 1, 1000},
    {0, SCAN_DOWN, 700, 1, 1000},
    {0, SCAN_ALT_F1, 300, 1, 500},
    {0, SCAN_ALT_F9, 100, 1, 500},
    {'2', 0, 5000, 1, 2000},
    {'4', 0, 5000, 1, 2000},
    {'A', 0, 1, 1, 3000},    // follow again, from the far corner
    {'F', 0, 20, 20, 2000},  // bursts: the buffer holds 15, the rest beep
    {'v', 0, 1, 1, 1000},
    {'A', 0, 1, 1, 500},
    {'s', 0, 1, 1, 100},
    {'5', 0, 1, 1, 100},
};

constexpr int STEP_COUNT = static_cast<int>(sizeof SCRIPT / sizeof SCRIPT[0]);

void push(HeadlessHost& host, const ScriptStep& step) {
    for (int k = 0; k < step.keysPerFrame; ++k) {
        if (step.character != 0) {
            host.pushCharacter(step.character);
        } else {
            host.pushExtended(step.scanCode);
        }
    }
}

}  // namespace

long SoakKeyScript::roundFrames() {
    long frames = 0;
    for (const ScriptStep& step : SCRIPT) {
        frames += step.presses + step.idleFrames;
    }
    return frames;
}

void SoakKeyScript::pushFrameKeys(HeadlessHost& host) {
    for (;;) {
        const ScriptStep& step = SCRIPT[step_];
        if (frameInStep_ < step.presses) {
            push(host, step);
            ++frameInStep_;
            return;
        }
        if (frameInStep_ < step.presses + step.idleFrames) {
            ++frameInStep_;
            return;
        }
        step_ = (step_ + 1) % STEP_COUNT;
        frameInStep_ = 0;
    }
}

}  // namespace orvanth
