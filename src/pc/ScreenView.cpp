/*
 * Fills a view whose pointers follow the running PC, while its mode and cursor stay as first read.
 */
#include "pc/ScreenView.h"

namespace orvanth {

ScreenView ScreenView::of(const EmulatedPc& pc) {
    ScreenView view;
    view.mode = pc.mode();
    view.framebuffer = pc.framebuffer();
    view.palette = &pc.palette();
    view.textCells = pc.textCells();
    view.cursorRow = pc.cursorRow();
    view.cursorColumn = pc.cursorColumn();
    return view;
}

}  // namespace orvanth
