/*
 * Renders the PC's screen for the given time and passes it to the display and frame log only on
 * change.
 */
#include "hosts/window/WindowScreen.h"

#include "hosts/window/SdlDisplay.h"
#include "pc/ScreenView.h"

namespace orvanth {

void WindowScreen::show(const EmulatedPc& pc, std::uint64_t nanoseconds) {
    if (renderer_.render(ScreenView::of(pc), nanoseconds)) {
        display_.show(renderer_.pixels(), renderer_.size(), renderer_.changes());
        frameLog_.screenShown();
    }
}

}  // namespace orvanth
