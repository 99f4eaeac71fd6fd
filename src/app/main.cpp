// orvanth: the flight demo in a window on today's desktop. It takes no
// command line, as the original took none.
#include <cstdio>

#if ORVANTH_HAVE_WINDOW
#include "platform/window/WindowHost.h"
#endif

int main() {
#if ORVANTH_HAVE_WINDOW
    return orvanth::runInWindow();
#else
    std::fputs(
        "orvanth: this build has no display host (SDL2 was not found when it was built); "
        "install libsdl2-dev and build again.\n",
        stderr);
    return 1;
#endif
}
