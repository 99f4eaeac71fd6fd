#include "hosts/window/WindowHost.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "hosts/window/WindowRun.h"
#include "hosts/window/audio/SdlBeeper.h"
#include "hosts/window/desktop/SdlSession.h"
#include "hosts/window/flight/FlightPlayer.h"
#include "hosts/window/flight/FlightRecorder.h"
#include "hosts/window/video/SdlDisplay.h"
#include "text/ShownText.h"

namespace orvanth {

namespace {

constexpr const char* WINDOW_TITLE = "Orvanth";

void sayNoWindow(const std::string& why) {
    std::fprintf(stderr,
                 "orvanth: cannot open a window: %s. Run it in a desktop session, or under Xvfb "
                 "(for example: xvfb-run orvanth).\n",
                 why.c_str());
}

// Whether two paths name one file (the file to play is there by now).
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

}  // namespace

int runInWindow(const WindowOptions& options) {
    // A key script that cannot be read or written is said before any window
    // opens; the one to play is read before the one to record is made, and
    // never made in its place.
    FlightPlayer player;
    if (std::string why; !options.playPath.empty() && !player.open(options.playPath, why)) {
        std::fprintf(stderr, "orvanth: %s\n", why.c_str());
        return EXIT_BAD_COMMAND_LINE;
    }
    if (!options.playPath.empty() && !options.recordPath.empty() &&
        sameFile(options.playPath, options.recordPath)) {
        std::fprintf(stderr,
                     "orvanth: --record and --play name the same file, %s: recording would write "
                     "over the flight to be played\n",
                     shownPath(options.recordPath).c_str());
        return EXIT_BAD_COMMAND_LINE;
    }
    FlightRecorder recorder;
    if (std::string why;
        !options.recordPath.empty() && !recorder.open(options.recordPath, options.force, why)) {
        std::fprintf(stderr, "orvanth: %s\n", why.c_str());
        return EXIT_BAD_COMMAND_LINE;
    }
    SdlSession session;
    if (!session.ok()) {
        sayNoWindow(session.whyNot());
        return 1;
    }
    std::string whyNot;
    const std::unique_ptr<SdlDisplay> display = SdlDisplay::open(
        WINDOW_TITLE, {options.scaling, options.scale.value_or(0), options.fullScreen}, whyNot);
    if (!display) {
        sayNoWindow(whyNot);
        return 1;
    }
    SdlBeeper beeper;
    const int status = WindowRun(*display, beeper, options, recorder, player).run();
    if (display->windowGone()) {
        session.leaveToTheProcessEnd();
    }
    return status;
}

}  // namespace orvanth
