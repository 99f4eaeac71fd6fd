// Windows: the screenshots go into the user's Pictures folder, and the
// videos beside them, as the system's own screen recorder keeps its
// recordings with the pictures; the current folder when it cannot be had.
#include <shlobj.h>
#include <windows.h>

#include "hosts/window/desktop/DesktopFolders.h"

namespace orvanth {

// Windows keeps no user-dirs.dirs.
std::string userFolderIn(std::string_view, std::string_view, std::string_view) { return {}; }

std::string desktopFolder(const char*) {
    wchar_t* wide = nullptr;
    std::string folder = ".";
    if (SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_DEFAULT, nullptr, &wide) == S_OK) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        if (bytes > 1) {
            folder.assign(static_cast<std::size_t>(bytes), '\0');
            WideCharToMultiByte(CP_UTF8, 0, wide, -1, folder.data(), bytes, nullptr, nullptr);
            folder.pop_back();  // the terminating zero
        }
    }
    CoTaskMemFree(wide);
    return folder;
}

}  // namespace orvanth
