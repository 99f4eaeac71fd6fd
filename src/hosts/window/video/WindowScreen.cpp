/*
 * Renders the PC's screen and hands the pixels to the window only when the renderer reports a
 * change.
 */
#include "hosts/window/video/WindowScreen.h"

#include "hosts/window/video/SdlDisplay.h"
#include "pc/ScreenView.h"

namespace orvanth {

bool WindowScreen::show(const EmulatedPc& pc, std::uint64_t nanoseconds) {
    if (!renderer_.render(ScreenView::of(pc), nanoseconds)) {
        return false;
    }
    display_.show(renderer_.pixels(), renderer_.size(), renderer_.changes());
    return true;
}

}  // namespace orvanth
