#include "hosts/window/WindowHost.h"

#include <cstdio>
#include <memory>
#include <string>

#include "hosts/window/FlightPlayer.h"
#include "hosts/window/FlightRecorder.h"
#include "hosts/window/SdlBeeper.h"
#include "hosts/window/SdlDisplay.h"
#include "hosts/window/SdlSession.h"
#include "hosts/window/WindowRun.h"

namespace orvanth {

namespace {

constexpr const char* WINDOW_TITLE = "Orvanth";

void sayNoWindow(const std::string& why) {
    std::fprintf(stderr,
                 "orvanth: cannot open a window: %s. Run it in a desktop session, or under Xvfb "
                 "(for example: xvfb-run orvanth).\n",
                 why.c_str());
}

}  // namespace

int runInWindow(const WindowOptions& options) {
    // A key script that cannot be written is said before any window opens.
    FlightRecorder recorder;
    if (std::string why; !options.recordPath.empty() && !recorder.open(options.recordPath, why)) {
        std::fprintf(stderr, "orvanth: %s\n", why.c_str());
        return EXIT_BAD_COMMAND_LINE;
    }
    FlightPlayer player;
    if (std::string why; !options.playPath.empty() && !player.open(options.playPath, why)) {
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
    return WindowRun(*display, beeper, options, recorder, player).run();
}

}  // namespace orvanth
