#include "hosts/web/AnimationFramePacer.h"

namespace orvanth {

// Held after a draw, the PC's clock goes on to the page's meanwhile, as it
// does at any wait, so that a page that falls behind is measured from here.
void AnimationFramePacer::keepClock(std::uint64_t showNs) {
    const std::uint64_t pcNow = showNs - pacer_.droppedNs();
    if (pcNow > pc_.time()) {
        pc_.setTime(pcNow);
    }
}

}  // namespace orvanth
