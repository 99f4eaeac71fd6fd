#pragma once

#include <cstdint>
#include <optional>

#include "pc/Nanoseconds.h"
#include "pc/PcKey.h"

namespace orvanth {

// A key held down on something that does not repeat by itself (an on-screen
// key, a gamepad button) repeats as the PC keyboard's typematic does by
// default: after half a second, 10.9 times a second. As on a keyboard, only
// the key pressed last repeats, until it is let go.
class KeyRepeat {
public:
    static constexpr std::uint64_t DELAY_NS = 500 * NANOSECONDS_PER_MILLISECOND;
    static constexpr std::uint64_t PERIOD_NS = 91'743'119;  // 1 / 10.9 s

    // `key`, from source `source` (any number the host tells its keys and
    // buttons apart by), went down at host time `nowNs`; its first word is
    // the host's to store now.
    void press(int source, BiosKeyCode key, std::uint64_t nowNs) {
        held_ = Held{source, key, nowNs + DELAY_NS};
    }
    // `source` was let go; a key pressed later from elsewhere goes on.
    void release(int source) {
        if (held_ && held_->source == source) {
            held_.reset();
        }
    }
    void releaseAll() { held_.reset(); }

    // The repeat due by `nowNs`, if any: at most one a call. A host that
    // fell a whole period behind (a busy or hidden page) lets the repeats it
    // missed go, as they would only have filled the keyboard buffer.
    std::optional<BiosKeyCode> due(std::uint64_t nowNs) {
        if (!held_ || nowNs < held_->nextNs) {
            return std::nullopt;
        }
        held_->nextNs += PERIOD_NS;
        if (held_->nextNs <= nowNs) {
            held_->nextNs = nowNs + PERIOD_NS;
        }
        return held_->key;
    }

private:
    struct Held {
        int source;
        BiosKeyCode key;
        std::uint64_t nextNs;
    };
    std::optional<Held> held_;
};

}  // namespace orvanth
