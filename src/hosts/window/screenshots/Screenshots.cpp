#include "hosts/window/screenshots/Screenshots.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "hosts/common/UserConfigFolder.h"
#include "text/ShownText.h"

namespace orvanth {

namespace {

constexpr int MOST_NUMBERS = 1'000'000;

const char* environment(const char* name) {
    const char* value = std::getenv(name);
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

// Writes all of `bytes` to `fd`; false with errno set when it cannot.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            errno = written == 0 ? EIO : errno;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

Screenshots::Screenshots(std::string folder, std::FILE* log)
    : folder_(folder.empty() ? defaultFolder() : std::move(folder)), log_(log) {}

std::string Screenshots::picturesFolderIn(std::string_view userDirs, std::string_view home) {
    constexpr std::string_view KEY = "XDG_PICTURES_DIR=\"";
    constexpr std::string_view HOME = "$HOME";
    std::string folder;
    std::size_t at = 0;
    while (at < userDirs.size()) {
        const std::size_t end = std::min(userDirs.find('\n', at), userDirs.size());
        std::string_view line = userDirs.substr(at, end - at);
        at = end + 1;
        const std::size_t start = line.find_first_not_of(" \t");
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
            if (line[i] == '\\' && i + 1 < line.size()) {
                ++i;
            }
            value += line[i];
        }
        if (!closed) {
            continue;
        }
        if (value.starts_with(HOME) && (value.size() == HOME.size() || value[HOME.size()] == '/')) {
            if (!home.empty()) {
                folder = std::string(home) + value.substr(HOME.size());
            }
        } else if (value.starts_with("/")) {
            folder = value;
        }
    }
    return folder;
}

std::string Screenshots::defaultFolder() {
    if (const char* pictures = environment("XDG_PICTURES_DIR"); pictures && isFolder(pictures)) {
        return pictures;
    }
    const char* home = environment("HOME");
    const std::string configFolder = userConfigFolder(environment("XDG_CONFIG_HOME"), home);
    if (!configFolder.empty()) {
        const std::string pictures =
            picturesFolderIn(readWholeFile(std::filesystem::path(configFolder) / "user-dirs.dirs"),
                             home != nullptr ? home : "");
        if (isFolder(pictures)) {
            return pictures;
        }
    }
    return ".";
}

std::optional<std::string> Screenshots::take(const EmulatedPc& pc, std::uint64_t nanoseconds) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error || !isFolder(folder_)) {
        std::fprintf(log_, "orvanth: cannot write a screenshot in %s: %s\n",
                     shownPath(folder_).c_str(), error ? error.message().c_str() : "not a folder");
        return std::nullopt;
    }
    const std::vector<std::uint8_t>& bytes = png_.encode(pc, nanoseconds);
    for (; next_ < MOST_NUMBERS; ++next_) {
        char name[32];
        std::snprintf(name, sizeof name, "orvanth-%04d.png", next_);
        const std::string path = (std::filesystem::path(folder_) / name).string();
        // Made here or not at all: a file of that name is never touched.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            std::fprintf(log_, "orvanth: cannot write the screenshot %s: %s\n",
                         shownPath(path).c_str(), std::strerror(errno));
            return std::nullopt;
        }
        const bool written = writeAll(fd, bytes);
        const int writeError = errno;
        const bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            ::unlink(path.c_str());
            std::fprintf(log_, "orvanth: cannot write the screenshot %s: %s\n",
                         shownPath(path).c_str(), std::strerror(written ? errno : writeError));
            return std::nullopt;
        }
        ++next_;
        std::fprintf(log_, "orvanth: screenshot %s\n", shownPath(path).c_str());
        return path;
    }
    std::fprintf(log_, "orvanth: cannot write a screenshot in %s: every name is taken\n",
                 shownPath(folder_).c_str());
    return std::nullopt;
}

}  // namespace orvanth
