#include "hosts/window/SdlSession.h"

#include <SDL.h>

#include <cstdlib>

namespace orvanth {

namespace {

bool hasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0;
}

}  // namespace

SdlSession::SdlSession() {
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
    if (!ok_) {
        why_ = hasEnvironment("DISPLAY") || hasEnvironment("WAYLAND_DISPLAY") ||
                       hasEnvironment("SDL_VIDEODRIVER")
                   ? std::string("no display (") + SDL_GetError() + ")"
                   : "no display (DISPLAY is not set)";
    }
}

SdlSession::~SdlSession() { SDL_Quit(); }

}  // namespace orvanth
