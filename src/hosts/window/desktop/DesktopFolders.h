#pragma once

#include <string>
#include <string_view>

namespace orvanth {

// The desktop's folders for the user's files (XDG_PICTURES_DIR,
// XDG_VIDEOS_DIR, ...), where the window puts its screenshots and videos.

// The folder `name` is set to in a user-dirs.dirs file ("$HOME/..." or an
// absolute path), or empty.
std::string userFolderIn(std::string_view name, std::string_view userDirs, std::string_view home);

// The folder `name` names, from the environment or the user's
// user-dirs.dirs, where it exists; else the current folder.
std::string desktopFolder(const char* name);

}  // namespace orvanth
