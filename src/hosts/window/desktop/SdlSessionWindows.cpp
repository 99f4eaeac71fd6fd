// Windows: SDL's own video driver, with the window aware of each monitor's
// scaling, so that the system draws it at the monitor's own pixels instead
// of stretching (and blurring) a picture made for 96 dots an inch.
#include <SDL.h>

#include "hosts/window/desktop/SdlSession.h"

namespace orvanth {

SdlSession::SdlSession() {
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (ok_) {
        // Gamepads are welcome but not needed: without them the flight goes on.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        return;
    }
    why_ = "no display (" + std::string(SDL_GetError()) + ")";
}

SdlSession::~SdlSession() {
    if (!leftToTheProcessEnd_) {
        SDL_Quit();
    }
}

}  // namespace orvanth
