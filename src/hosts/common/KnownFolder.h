#pragma once

#include <guiddef.h>

#include <string>

namespace orvanth {

// Windows only (KnownFolderWindows.cpp): where one of the user's folders
// is (FOLDERID_Pictures, FOLDERID_RoamingAppData, ...), in UTF-8; empty
// when the system cannot say.
std::string knownFolder(const GUID& folder);

}  // namespace orvanth
