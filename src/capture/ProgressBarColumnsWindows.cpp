// Windows: the width of the console's window, where the bar is drawn.
#include <io.h>
#include <windows.h>

#include "capture/ProgressBar.h"

namespace orvanth::capture {

int ProgressBar::terminalColumns() const {
    CONSOLE_SCREEN_BUFFER_INFO console{};
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(out_)));
    if (GetConsoleScreenBufferInfo(handle, &console) != 0) {
        const int columns = console.srWindow.Right - console.srWindow.Left + 1;
        if (columns > 0) {
            return columns;
        }
    }
    return USUAL_TERMINAL_COLUMNS;
}

}  // namespace orvanth::capture
