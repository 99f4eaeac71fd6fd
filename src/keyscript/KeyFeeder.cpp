#include "keyscript/KeyFeeder.h"

#include "pc/EmulatedPc.h"
#include "pc/KeyboardBuffer.h"

namespace orvanth {

bool typeScriptKey(EmulatedPc& pc, BiosKeyCode key) {
    return pc.keysWaiting() < KeyboardBuffer::CAPACITY && pc.pushKey(key.ascii, key.scanCode);
}

}  // namespace orvanth
