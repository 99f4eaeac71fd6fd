/*
 * Chooses the settings folder from its two arguments alone; an empty home counts as none, rather
 * than giving /.config.
 */
#include "hosts/common/UserConfigFolder.h"

namespace orvanth {

std::string userConfigFolder(const char* configHome, const char* home) {
    if (configHome != nullptr && configHome[0] == '/') {
        return configHome;
    }
    if (home != nullptr && home[0] != 0) {
        return std::string(home) + "/.config";
    }
    return {};
}

}  // namespace orvanth
