/*
 * Asks the Windows shell for a folder's path.
 */
#include <shlobj.h>
#include <windows.h>

#include "hosts/common/KnownFolder.h"
#include "text/WideText.h"

namespace orvanth {

std::string knownFolder(const GUID& folder) {
    wchar_t* wide = nullptr;
    std::string path;
    if (SHGetKnownFolderPath(folder, KF_FLAG_DEFAULT, nullptr, &wide) == S_OK) {
        path = utf8Of(wide);
    }
    // The buffer must be freed on failure too; CoTaskMemFree accepts null.
    CoTaskMemFree(wide);
    return path;
}

}  // namespace orvanth
