// Windows: the user's settings are kept in the roaming application data
// folder (%APPDATA%), as Windows programs keep theirs; XDG_CONFIG_HOME,
// when it is set to an absolute path, still comes first.
#include <shlobj.h>

#include "hosts/common/KnownFolder.h"
#include "hosts/common/UserConfigFolder.h"

namespace orvanth {

std::string userConfigFolder(const char* configHome, const char*) {
    if (configHome != nullptr && configHome[0] != 0 &&
        (configHome[0] == '/' || configHome[0] == '\\' || configHome[1] == ':')) {
        return configHome;
    }
    return knownFolder(FOLDERID_RoamingAppData);
}

}  // namespace orvanth
