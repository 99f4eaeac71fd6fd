#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "keyscript/KeyFeeder.h"
#include "keyscript/KeyScript.h"
#include "keyscript/KeyScriptError.h"

namespace orvanth::capture {
namespace {

// A keyboard buffer of the BIOS's 15 keys, emptied one key a frame the way
// the program's poll empties it.
struct FakeKeyboard {
    std::vector<char> buffer;
    std::vector<char> taken;  // what each frame's poll got, '.' for nothing

    bool push(KeyStroke key) {
        if (buffer.size() == 15) {
            return false;
        }
        buffer.push_back(static_cast<char>(key.word.ascii));
        return true;
    }
    void poll() {
        taken.push_back(buffer.empty() ? '.' : buffer.front());
        if (!buffer.empty()) {
            buffer.erase(buffer.begin());
        }
    }
};

// A feeder over the keys of a script read whole.
KeyFeeder feederOf(const KeyScript& script) {
    auto next = std::make_shared<std::size_t>(0);
    return KeyFeeder(
        [keys = script.keys, next]() {
            return *next < keys.size() ? std::optional<TimedKey>(keys[(*next)++]) : std::nullopt;
        },
        "keys");
}

std::string flyFrames(const KeyScript& script, int frames) {
    KeyFeeder feeder = feederOf(script);
    FakeKeyboard keyboard;
    for (int frame = 1; frame <= frames; ++frame) {
        feeder.feed(frame, [&](KeyStroke key) { return keyboard.push(key); });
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

// Keys held back are limited; the script is read only as far as it is due.
TEST(CaptureKeyFeeder, MoreKeysWaitingThanTheLimitIsAUsageError) {
    int read = 0;
    KeyFeeder feeder(
        [&read]() {
            ++read;
            return std::optional<TimedKey>(TimedKey{read <= 200'000 ? 1 : 9, {'x', 0x2D}});
        },
        "keys");
    FakeKeyboard keyboard;
    try {
        feeder.feed(1, [&](KeyStroke key) { return keyboard.push(key); });
        FAIL() << "held back " << feeder.keysWaiting() << " keys";
    } catch (const KeyScriptError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "keys: more than 100000 keys wait for the keyboard buffer at frame 1, which "
                  "takes one key a frame");
    }
    EXPECT_EQ(keyboard.buffer.size(), 15u);
    EXPECT_EQ(read, 15 + 100'000 + 1);
}

TEST(CaptureKeyFeeder, ReadsTheScriptOnlyOneKeyAhead) {
    const KeyScript script = parseKeyScript("2 A\n50 B\n60 C\n", "keys");
    int read = 0;
    KeyFeeder feeder(
        [&read, &script]() {
            return read < static_cast<int>(script.keys.size())
                       ? std::optional<TimedKey>(script.keys[static_cast<std::size_t>(read++)])
                       : std::nullopt;
        },
        "keys");
    FakeKeyboard keyboard;
    for (int frame = 1; frame <= 10; ++frame) {
        feeder.feed(frame, [&](KeyStroke key) { return keyboard.push(key); });
    }
    EXPECT_EQ(read, 2);  // A, and B waiting for frame 50
    EXPECT_FALSE(feeder.scriptEnded());
}

}  // namespace
}  // namespace orvanth::capture
