// Windows: SDL's Windows back ends, the system's own audio first.
#include "hosts/window/audio/AudioDrivers.h"

namespace orvanth {

std::string AudioDrivers::preferred(const Machine&) { return "wasapi,directsound,winmm"; }

AudioDrivers::Machine AudioDrivers::thisMachine() { return {}; }

}  // namespace orvanth
