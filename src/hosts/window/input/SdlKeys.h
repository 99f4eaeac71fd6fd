#pragma once

#include <SDL.h>

#include <optional>

#include "pc/PcKey.h"

namespace orvanth {

// SDL's physical key positions and modifier state as the PC keyboard's keys.
class SdlKeys {
public:
    // The PC key at this position, if the US PC keyboard has one there.
    static std::optional<PcKey> pcKeyOf(SDL_Scancode scancode);
    static KeyModifiers modifiersOf(Uint16 sdlModifiers);
    // AltGr, which on many layouts types characters rather than Alt codes.
    static bool isAltGr(Uint16 sdlModifiers);
};

}  // namespace orvanth
