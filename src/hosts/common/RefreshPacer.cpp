#include "hosts/common/RefreshPacer.h"

#include <algorithm>

namespace orvanth {

StepResult RefreshPacer::step(std::uint64_t hostNs) {
    for (;;) {
        const StepResult result = program_.step();
        const std::uint64_t now = pc_.time();
        // The PC's time for this host time, never earlier than the PC's own.
        std::uint64_t wanted = std::max(hostNs > droppedNs_ ? hostNs - droppedNs_ : 0, now);
        switch (result) {
            case StepResult::NeedRetrace: {
                if (pc_.takeRefreshWhileHeld()) {
                    // The Pause key holds the program: the display shows
                    // the screen as it stands for this refresh.
                    ++framesDrawn_;
                    return StepResult::FrameDrawn;
                }
                if (wanted - now > MAX_CATCH_UP_NS) {
                    droppedNs_ += wanted - now - MAX_CATCH_UP_NS;
                    wanted = now + MAX_CATCH_UP_NS;
                }
                const std::uint64_t refresh = pc_.nextRefreshTime();
                if (refresh > wanted) {
                    pc_.setTime(wanted);
                    return result;
                }
                pc_.setTime(refresh);
                break;
            }
            case StepResult::FrameDrawn:
                ++framesDrawn_;
                return result;
            case StepResult::NeedKey:
            case StepResult::Ended:
                pc_.setTime(wanted);
                return result;
        }
    }
}

StepResult RefreshPacer::runUntil(std::uint64_t hostNs) {
    for (;;) {
        const StepResult result = step(hostNs);
        if (result != StepResult::FrameDrawn) {
            return result;
        }
    }
}

}  // namespace orvanth
