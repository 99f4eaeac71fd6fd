// Windows has no Wayland display: SDL draws through its own video driver,
// and this is never asked.
#include "hosts/window/desktop/WaylandDisplay.h"

namespace orvanth::WaylandDisplay {

std::string whyNoConnection(const std::string&, const std::string&) { return {}; }

}  // namespace orvanth::WaylandDisplay
