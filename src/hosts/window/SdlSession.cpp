/*
 * Starts SDL's video and events for as long as the object lives, choosing the video drivers from
 * the environment, or puts together a one-line reason when SDL does not start.
 */
#include "hosts/window/SdlSession.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "hosts/window/X11Display.h"

namespace orvanth {

namespace {

bool hasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0;
}

}  // namespace

SdlSession::SdlSession() {
    // SDL tries the names from left to right: with both variables set the list is
    // "x11,wayland,KMSDRM". SDL_VIDEODRIVER in the environment takes precedence over this hint.
    std::string drivers;
    if (hasEnvironment("DISPLAY")) {
        drivers += "x11,";
    }
    if (hasEnvironment("WAYLAND_DISPLAY")) {
        drivers += "wayland,";
    }
    drivers += "KMSDRM";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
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
    // Copied at once, since later SDL calls may overwrite the text SDL_GetError points to.
    const std::string sdlSays = SDL_GetError();
    if (hasEnvironment("DISPLAY")) {
        why_ = X11Display::whyNoConnection(std::getenv("DISPLAY"));
    }
    if (why_.empty()) {
        why_ = hasEnvironment("WAYLAND_DISPLAY") || hasEnvironment("SDL_VIDEODRIVER") ||
                       hasEnvironment("DISPLAY")
                   ? "no display (" + sdlSays + ")"
                   : "no display (DISPLAY is not set)";
    }
}

SdlSession::~SdlSession() { SDL_Quit(); }

}  // namespace orvanth
