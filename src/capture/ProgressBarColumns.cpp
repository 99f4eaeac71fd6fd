/*
 * Reads the terminal's width afresh at each call, with a fixed width when none is reported.
 */
#include <sys/ioctl.h>

#include "capture/ProgressBar.h"

namespace orvanth::capture {

int ProgressBar::terminalColumns() const {
    winsize size{};
    if (::ioctl(::fileno(out_), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return USUAL_TERMINAL_COLUMNS;
}

}  // namespace orvanth::capture
