// Windows: the screenshots go into the user's Pictures folder, and the
// videos beside them, as the system's own screen recorder keeps its
// recordings with the pictures; the current folder when it cannot be had.
#include <shlobj.h>

#include "hosts/common/KnownFolder.h"
#include "hosts/window/desktop/DesktopFolders.h"

namespace orvanth {

// Windows keeps no user-dirs.dirs.
std::string userFolderIn(std::string_view, std::string_view, std::string_view) { return {}; }

std::string desktopFolder(const char*) {
    const std::string folder = knownFolder(FOLDERID_Pictures);
    return folder.empty() ? "." : folder;
}

}  // namespace orvanth
