#include "hosts/web/AnimationFramePacer.h"

namespace orvanth {

StepResult AnimationFramePacer::runUntil(std::uint64_t showNs) {
    for (;;) {
        if (heldAfterDraw_ && pacer_.nextRefreshHostTime() > showNs) {
            // The PC's clock goes on to the page's meanwhile, as it does
            // at any wait, so that a page that falls behind is measured
            // from here.
            const std::uint64_t pcNow = showNs - pacer_.droppedNs();
            if (pcNow > pc_.time()) {
                pc_.setTime(pcNow);
            }
            return StepResult::FrameDrawn;
        }
        const StepResult result = pacer_.step(showNs);
        heldAfterDraw_ = result == StepResult::FrameDrawn;
        if (!heldAfterDraw_) {
            return result;
        }
    }
}

}  // namespace orvanth
