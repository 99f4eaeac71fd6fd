#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "keyscript/KeyScript.h"
#include "keyscript/KeyScriptError.h"

namespace orvanth {

class EmulatedPc;

// A script's key pressed on the PC, as its keyboard would type it: a key
// word goes into the keyboard buffer while the buffer has room; false, and
// no beep, when it is full (the key then waits in the feeder, or for the
// next try). Pause, and any key while the program is held, is always taken:
// the PC's keyboard stores nothing for them.
bool typeScriptKey(EmulatedPc& pc, KeyStroke key);

// Types a script's flight keys into the keyboard buffer at their frames.
// The keys of frame N go in when frame N has been drawn, before its poll.
// The buffer holds only 15 keys; keys that find it full are held back, in
// order, and go in at the next frames as the program takes keys out. At most
// MAX_KEYS_WAITING keys are held back; one more is a usage error. The script
// is read only as far as the frame being fed, and one key beyond.
class KeyFeeder {
public:
    using NextKey = std::function<std::optional<TimedKey>()>;

    // sourceName names the script in the message about too many keys.
    KeyFeeder(NextKey nextKey, std::string sourceName)
        : nextKey_(std::move(nextKey)), sourceName_(std::move(sourceName)) {}

    // Pushes every key due by `frame` that has not gone in yet, oldest first,
    // until tryPush(key) answers false (the buffer is full); the rest wait.
    template <typename TryPush>
    void feed(int frame, TryPush&& tryPush) {
        while (!waiting_.empty() && tryPush(waiting_.front())) {
            waiting_.pop();
        }
        while (const TimedKey* key = keyDueBy(frame)) {
            if (!waiting_.empty() || !tryPush(key->key)) {
                holdBack(key->key, frame);
            }
            ahead_.reset();
        }
    }

    // True once the script has been read to its end.
    bool scriptEnded() const { return ended_; }
    // Keys due but not yet in the buffer.
    std::size_t keysWaiting() const { return waiting_.size(); }

private:
    // A ring of the keys held back, its room taken only as it fills.
    class Waiting {
    public:
        bool empty() const { return count_ == 0; }
        std::size_t size() const { return count_; }
        bool full() const { return count_ == MAX_KEYS_WAITING; }
        const KeyStroke& front() const { return keys_[head_]; }
        void pop() {
            head_ = (head_ + 1) % MAX_KEYS_WAITING;
            if (--count_ == 0) {
                head_ = 0;
            }
        }
        void push(KeyStroke key) {
            const std::size_t at = (head_ + count_) % MAX_KEYS_WAITING;
            if (at >= keys_.size()) {
                keys_.resize(at + 1);
            }
            keys_[at] = key;
            ++count_;
        }

    private:
        std::vector<KeyStroke> keys_;
        std::size_t head_ = 0;
        std::size_t count_ = 0;
    };

    const TimedKey* keyDueBy(int frame) {
        if (!ahead_ && !ended_) {
            ahead_ = nextKey_();
            ended_ = !ahead_;
        }
        return ahead_ && ahead_->frame <= frame ? &*ahead_ : nullptr;
    }

    void holdBack(KeyStroke key, int frame) {
        if (waiting_.full()) {
            throw KeyScriptError(sourceName_ + ": more than " + std::to_string(MAX_KEYS_WAITING) +
                                 " keys wait for the keyboard buffer at frame " +
                                 std::to_string(frame) + ", which takes one key a frame");
        }
        waiting_.push(key);
    }

    NextKey nextKey_;
    std::string sourceName_;
    std::optional<TimedKey> ahead_;  // the script's next key, read but not yet due
    Waiting waiting_;
    bool ended_ = false;
};

}  // namespace orvanth
