#include "hosts/window/desktop/SdlSession.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "hosts/window/desktop/WaylandDisplay.h"
#include "hosts/window/desktop/X11Display.h"

namespace orvanth {

namespace {

bool hasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0;
}

}  // namespace

SdlSession::SdlSession() {
    const bool x11 = hasEnvironment("DISPLAY");
    bool wayland = hasEnvironment("WAYLAND_DISPLAY");
    std::string waylandWhyNot;
    if (wayland && !hasEnvironment("WAYLAND_SOCKET")) {
        // A compositor that cannot answer is left out: the Wayland library
        // would only say so in words of its own, on a line of its own.
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        waylandWhyNot = WaylandDisplay::whyNoConnection(std::getenv("WAYLAND_DISPLAY"),
                                                        runtime != nullptr ? runtime : "");
        wayland = waylandWhyNot.empty();
    }
    std::string drivers;
    if (x11) {
        drivers += "x11,";
    }
    if (wayland) {
        drivers += "wayland,";
    }
    drivers += "KMSDRM";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (x11) {
        // Before SDL keeps the handlers it found, to put back when it ends.
        X11Display::installErrorHandlers();
    }
    ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (ok_) {
        // Gamepads are welcome but not needed: without them the flight goes on.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
            X11Display::installErrorHandlers();
        }
        return;
    }
    const std::string sdlSays = SDL_GetError();
    // Each display named that cannot be reached, in one line.
    for (const std::string& why :
         {x11 ? X11Display::whyNoConnection(std::getenv("DISPLAY")) : std::string(),
          waylandWhyNot}) {
        if (!why.empty()) {
            why_ += (why_.empty() ? "" : "; ") + why;
        }
    }
    if (why_.empty()) {
        why_ = x11 || wayland || hasEnvironment("SDL_VIDEODRIVER")
                   ? "no display (" + sdlSays + ")"
                   : "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
}

SdlSession::~SdlSession() {
    if (!leftToTheProcessEnd_) {
        SDL_Quit();
    }
}

}  // namespace orvanth
