/*
 * Takes the program from its settings to an exit code: it opens the key scripts, starts SDL, opens
 * the window, then hands everything to WindowRun. Each step that fails prints one line to standard
 * error and returns, so nothing later is begun. The scripts come first because their failures are
 * command line errors, with an exit code of their own.
 */
#include "hosts/window/WindowHost.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "hosts/common/ExitStatus.h"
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

void sayNoWindow(const std::string& why, bool terminalHere) {
    std::fprintf(stderr,
                 "orvanth: cannot open a window: %s. Run it in a desktop session, or under Xvfb "
                 "(for example: xvfb-run orvanth)%s.\n",
                 why.c_str(),
                 terminalHere ? ", or here in this terminal with orvanth --terminal" : "");
}

// Whether two paths name one file (the file to play is there by now).
bool sameFile(const std::string& a, const std::string& b) {
    // The overload with an error code returns false instead of throwing when the file to record
    // does not exist yet.
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

}  // namespace

int runInWindow(const WindowSettings& settings) {
    // A key script that cannot be read or written is said before any window
    // opens; the one to play is read before the one to record is made, and
    // never made in its place.
    FlightPlayer player;
    if (std::string why; !settings.playPath.empty() && !player.open(settings.playPath, why)) {
        std::fprintf(stderr, "orvanth: %s\n", why.c_str());
        return EXIT_BAD_COMMAND_LINE;
    }
    // Must come before recorder.open(), which with --force may write over the very file the player
    // needs.
    if (!settings.playPath.empty() && !settings.recordPath.empty() &&
        sameFile(settings.playPath, settings.recordPath)) {
        std::fprintf(stderr,
                     "orvanth: --record and --play name the same file, %s: recording would write "
                     "over the flight to be played\n",
                     shownPath(settings.recordPath).c_str());
        return EXIT_BAD_COMMAND_LINE;
    }
    FlightRecorder recorder;
    if (std::string why;
        !settings.recordPath.empty() && !recorder.open(settings.recordPath, settings.force, why)) {
        std::fprintf(stderr, "orvanth: %s\n", why.c_str());
        return EXIT_BAD_COMMAND_LINE;
    }
    // Declared before the display and the beeper, so it is destroyed after them and SDL is still
    // running while they are taken down.
    SdlSession session;
    if (!session.ok()) {
        sayNoWindow(session.whyNot(), settings.terminalHere);
        return 1;
    }
    std::string whyNot;
    // A scale that was not given is passed as 0.
    const std::unique_ptr<SdlDisplay> display = SdlDisplay::open(
        WINDOW_TITLE,
        {settings.scaling, settings.look, settings.scale.value_or(0), settings.fullScreen}, whyNot);
    if (!display) {
        sayNoWindow(whyNot, settings.terminalHere);
        return 1;
    }
    SdlBeeper beeper;
    // The WindowRun is a temporary, gone at the end of this statement, while the display, beeper,
    // recorder and player it refers to live on.
    const int status = WindowRun(*display, beeper, settings, recorder, player).run();
    if (display->windowGone()) {
        session.leaveToTheProcessEnd();
    }
    return status;
}

}  // namespace orvanth
