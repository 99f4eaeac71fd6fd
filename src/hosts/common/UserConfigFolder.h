#pragma once

#include <string>

namespace orvanth {

// The folder of the user's settings, as the desktop keeps it: the
// XDG_CONFIG_HOME given when it is an absolute path (a relative one is to be
// ignored), else .config in the HOME given; empty when neither is. Either
// may be null, for a variable not set.
std::string userConfigFolder(const char* configHome, const char* home);

}  // namespace orvanth
