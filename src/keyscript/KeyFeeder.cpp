/*
 * Presses one script key on the PC, testing for room first so that a full buffer refuses it before
 * pressKey().
 */
#include "keyscript/KeyFeeder.h"

#include "pc/EmulatedPc.h"
#include "pc/KeyboardBuffer.h"

namespace orvanth {

bool typeScriptKey(EmulatedPc& pc, KeyStroke key) {
    const bool stores = !key.pause && !pc.programHeld();
    if (stores && pc.keysWaiting() >= KeyboardBuffer::CAPACITY) {
        return false;
    }
    return pc.pressKey(key) != EmulatedPc::KeyPressed::Lost;
}

}  // namespace orvanth
