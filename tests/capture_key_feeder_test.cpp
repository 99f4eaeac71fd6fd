#include <gtest/gtest.h>

#include <vector>

#include "capture/KeyFeeder.h"
#include "capture/KeyScript.h"

namespace orvanth::capture {
namespace {

// A keyboard buffer of the BIOS's 15 keys, emptied one key a frame the way
// the program's poll empties it.
struct FakeKeyboard {
    std::vector<char> buffer;
    std::vector<char> taken;  // what each frame's poll got, '.' for nothing

    bool push(BiosKeyCode key) {
        if (buffer.size() == 15) {
            return false;
        }
        buffer.push_back(static_cast<char>(key.ascii));
        return true;
    }
    void poll() {
        taken.push_back(buffer.empty() ? '.' : buffer.front());
        if (!buffer.empty()) {
            buffer.erase(buffer.begin());
        }
    }
};

std::string flyFrames(const KeyScript& script, int frames) {
    KeyFeeder feeder(script);
    FakeKeyboard keyboard;
    for (int frame = 1; frame <= frames; ++frame) {
        feeder.feed(frame, [&](BiosKeyCode key) { return keyboard.push(key); });
        keyboard.poll();
    }
    return std::string(keyboard.taken.begin(), keyboard.taken.end());
}

TEST(CaptureKeyFeeder, AKeyIsTakenInItsFrameAndQueuedKeysOneAFrame) {
    const KeyScript script = parseKeyScript("2 A\n4 B\n4 C\n4 D\n5 E\n", "keys");
    // Frame 4 takes B; C and D wait in the buffer, E queues behind them.
    EXPECT_EQ(flyFrames(script, 9), ".A.BCDE..");
}

TEST(CaptureKeyFeeder, KeysThatFindTheBufferFullAreHeldBackInOrder) {
    std::string text;
    const std::string letters = "ABCDEFGHIJKLMNOPQRST";  // 20 keys for frame 1
    for (char letter : letters) {
        text += std::string("1 ") + letter + "\n";
    }
    text += "3 x\n";
    const KeyScript script = parseKeyScript(text, "keys");
    // The buffer takes 15 at frame 1; the other five and then x follow in
    // order as the polls make room, none lost and none overtaking.
    EXPECT_EQ(flyFrames(script, 23), letters + "x..");
}

}  // namespace
}  // namespace orvanth::capture
