/*
 * Finds a user folder by trying the environment variable first, then the user-dirs.dirs file, then
 * the current folder. The file's text is parsed by userFolderIn(), which touches no disk;
 * desktopFolder() reads the file and checks that the result exists.
 */
#include "hosts/window/desktop/DesktopFolders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "hosts/common/UserConfigFolder.h"

namespace orvanth {

namespace {

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as not set.
    return value != nullptr && *value != 0 ? value : nullptr;
}

bool isFolder(const std::string& path) {
    std::error_code noError;
    return !path.empty() && std::filesystem::is_directory(path, noError);
}

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string userFolderIn(std::string_view name, std::string_view userDirs, std::string_view home) {
    const std::string key = std::string(name) + "=\"";
    // A view into key, which must outlive it.
    const std::string_view KEY = key;
    constexpr std::string_view HOME = "$HOME";
    std::string folder;
    std::size_t at = 0;
    while (at < userDirs.size()) {
        // A last line without a newline ends at the text's end; at then passes the size and the
        // loop stops.
        const std::size_t end = std::min(userDirs.find('\n', at), userDirs.size());
        std::string_view line = userDirs.substr(at, end - at);
        at = end + 1;
        const std::size_t start = line.find_first_not_of(" \t");
        // The name must come first after blanks and be followed directly by =", so lines commented
        // out with # do not match.
        if (start == std::string_view::npos || !line.substr(start).starts_with(KEY)) {
            continue;
        }
        line = line.substr(start + KEY.size());
        // The file is read by shells: between the double quotes a backslash
        // takes the next character as it is.
        std::string value;
        bool closed = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') {
                closed = true;
                break;
            }
            // A backslash that ends the line has nothing to take and is kept as itself.
            if (line[i] == '\\' && i + 1 < line.size()) {
                ++i;
            }
            value += line[i];
        }
        if (!closed) {
            continue;
        }
        // With home "/home/u", "$HOME/Videos" gives "/home/u/Videos", while "$HOMES/Videos" is no
        // match, since a slash or the end must follow.
        if (value.starts_with(HOME) && (value.size() == HOME.size() || value[HOME.size()] == '/')) {
            if (!home.empty()) {
                folder = std::string(home) + value.substr(HOME.size());
            }
        } else if (value.starts_with("/")) {
            folder = value;
        }
    }
    // As in a shell, a later usable line replaces an earlier one; relative or unclosed values
    // leave it standing.
    return folder;
}

std::string desktopFolder(const char* name) {
    if (const char* folder = environment(name); folder && isFolder(folder)) {
        return folder;
    }
    const char* home = environment("HOME");
    const std::string configFolder = userConfigFolder(environment("XDG_CONFIG_HOME"), home);
    if (!configFolder.empty()) {
        const std::string folder = userFolderIn(
            name, readWholeFile(std::filesystem::path(configFolder) / "user-dirs.dirs"),
            home != nullptr ? home : "");
        if (isFolder(folder)) {
            return folder;
        }
    }
    return ".";
}

}  // namespace orvanth
