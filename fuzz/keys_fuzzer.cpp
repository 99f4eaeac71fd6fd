// Arbitrary bytes as keys into the whole program on the headless host, with
// the flight's invariants checked after every frame.
//
// Byte 0 answers the start-up prompt. Then pairs (key, how), where the low six
// bits of `how` give a count n and its top two bits the way the key goes in:
//   0: the key as a character, in each of the next n + 1 frames;
//   1: the extended key with the key byte as its scan code, likewise;
//   2: n + 1 copies of the character at once (the buffer keeps 15), one frame;
//   3: the character once, then 16 (n + 1) frames without keys.
// A quit key ("Q", "q", Escape) ends the flight only as the input's last pair;
// anywhere else it is left out, so that the flight goes on.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/QuitKey.h"
#include "hosts/headless/HeadlessHost.h"
#include "support/FlightInvariants.h"

namespace {

using orvanth::HeadlessHost;

// Enough for speed, turn rates and drift to wrap past 16 bits several times.
constexpr int MAX_FRAMES = 20000;
// The keys of each frame, read from the input one pair at a time.
class KeyStream {
public:
    KeyStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Pushes the keys of the frame about to be polled. False once the input is
    // used up.
    bool pushFrameKeys(HeadlessHost& host) {
        while (remaining_ == 0) {
            if (position_ + 2 > size_) {
                return false;
            }
            key_ = data_[position_];
            const std::uint8_t how = data_[position_ + 1];
            position_ += 2;
            lastPair_ = position_ + 2 > size_;
            way_ = how >> 6;
            const int count = (how & 0x3F) + 1;
            remaining_ = way_ == 3 ? 16 * count : way_ == 2 ? 1 : count;
            copies_ = way_ == 2 ? count : 1;
            first_ = true;
        }
        const bool press = way_ != 3 || first_;
        first_ = false;
        --remaining_;
        if (!press) {
            return true;
        }
        if (way_ == 1) {
            host.pushExtended(key_);
            return true;
        }
        if (orvanth::isQuitKey(orvanth::KeyResult::character(key_)) &&
            !(lastPair_ && remaining_ == 0)) {
            return true;
        }
        for (int k = 0; k < copies_; ++k) {
            host.pushCharacter(key_);
        }
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    std::uint8_t key_ = 0;
    int way_ = 0;
    int remaining_ = 0;
    int copies_ = 1;
    bool first_ = false;
    bool lastPair_ = false;
};

[[noreturn]] void broken(const char* message) {
    std::fprintf(stderr, "invariant broken: %s\n", message);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    auto host = std::make_unique<HeadlessHost>();
    auto invariants = std::make_unique<orvanth::FlightInvariants>();
    if (host->next() != HeadlessHost::Event::StartPrompt) {
        broken("the start-up prompt did not come");
    }
    host->pushCharacter(data[0]);

    KeyStream keys(data + 1, size - 1);
    HeadlessHost::Event event = host->next();
    while (event == HeadlessHost::Event::FrameDrawn) {
        if (!invariants->checkFrame(*host)) {
            broken(invariants->message());
        }
        if (host->frameNumber() >= MAX_FRAMES || !keys.pushFrameKeys(*host)) {
            return 0;
        }
        event = host->next();
    }
    if (event != HeadlessHost::Event::Ended || !invariants->checkEnded(*host)) {
        broken(event == HeadlessHost::Event::Ended ? invariants->message()
                                                   : "the start-up prompt came back");
    }
    return 0;
}
