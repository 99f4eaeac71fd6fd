#pragma once

#include <string>

namespace orvanth {

// The window's Wayland compositor, where SDL draws through Wayland.
namespace WaylandDisplay {

// Why no connection can be made to the Wayland display `name`
// (WAYLAND_DISPLAY) with the session's runtime folder `runtimeFolder`
// (XDG_RUNTIME_DIR, empty when not set), in a few words naming it: the
// runtime folder missing, or no compositor listening. Empty when one
// answers. A name with a slash is a socket's path by itself.
std::string whyNoConnection(const std::string& name, const std::string& runtimeFolder);

}  // namespace WaylandDisplay

}  // namespace orvanth
