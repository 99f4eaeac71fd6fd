/*
 * Writes the PC's screen as a numbered PNG into a folder, which it makes if needed. take() encodes
 * the picture, claims the first free number by creating the file exclusively, and writes all the
 * bytes. A failure goes to the log as one line and comes back as nullopt, while success gives the
 * path. The number is kept between calls, so names already passed are not tried again.
 */
#include "hosts/window/screenshots/Screenshots.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "hosts/window/desktop/DesktopFolders.h"
#include "platform/Platform.h"
#include "text/FileCalls.h"
#include "text/ShownText.h"

namespace orvanth {

namespace {

constexpr int MOST_NUMBERS = 1'000'000;

// With an error code the test does not throw; a path that cannot be examined counts as no folder.
bool isFolder(const std::string& path) {
    std::error_code noError;
    return !path.empty() && std::filesystem::is_directory(pathOf(path), noError);
}

// Writes all of `bytes` to `fd`; false with errno set when it cannot.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // At most a gigabyte a call: Windows' write() counts in an unsigned int.
        const auto piece =
            static_cast<unsigned>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
        // A call may take fewer bytes than asked, so the loop goes on from what was written; one
        // interrupted by a signal is simply repeated.
        const auto written = ::write(fd, bytes.data() + done, piece);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the caller's message.
            errno = written == 0 ? EIO : errno;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

Screenshots::Screenshots(std::string folder, std::FILE* log, ScreenshotSize size)
    : folder_(folder.empty() ? defaultFolder() : std::move(folder)),
      log_(log),
      png_(picturesOf(size)) {}

// Static, as the constructor calls it to build png_. Raw takes ScreenPng's defaults; any other
// size gets a scale worked out from the platform's screen size.
ScreenPng Screenshots::picturesOf(ScreenshotSize size) {
    if (size == ScreenshotSize::Raw) {
        return ScreenPng();
    }
    return ScreenPng(PictureScale::of(Platform::SCREEN_WIDTH, Platform::SCREEN_HEIGHT, 1, true),
                     TextPictureSize::LikeGraphics);
}

std::string Screenshots::picturesFolderIn(std::string_view userDirs, std::string_view home) {
    return userFolderIn("XDG_PICTURES_DIR", userDirs, home);
}

std::string Screenshots::defaultFolder() { return desktopFolder("XDG_PICTURES_DIR"); }

std::optional<std::string> Screenshots::take(const EmulatedPc& pc, std::uint64_t nanoseconds) {
    std::error_code error;
    std::filesystem::create_directories(pathOf(folder_), error);
    if (error || !isFolder(folder_)) {
        std::fprintf(log_, "orvanth: cannot write a screenshot in %s: %s\n",
                     shownPath(folder_).c_str(), error ? error.message().c_str() : "not a folder");
        return std::nullopt;
    }
    const std::vector<std::uint8_t>& bytes = png_.encode(pc, nanoseconds);
    // Names found taken advance next_ for good: if it is 1 and orvanth-0001.png exists, this
    // picture becomes 0002 and the next search starts at 3.
    for (; next_ < MOST_NUMBERS; ++next_) {
        char name[32];
        std::snprintf(name, sizeof name, "orvanth-%04d.png", next_);
        const std::string path = nameOf(pathOf(folder_) / name);
        // Made here or not at all: a file of that name is never touched.
        const int fd = openFileDescriptor(path, O_WRONLY | O_CREAT | O_EXCL);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            std::fprintf(log_, "orvanth: cannot write the screenshot %s: %s\n",
                         shownPath(path).c_str(), std::strerror(errno));
            return std::nullopt;
        }
        const bool written = writeAll(fd, bytes);
        // Kept at once, since close() and removeFile() may change errno before the message is
        // made.
        const int writeError = errno;
        const bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            // Removed so that no partial picture stays under the name; next_ has not moved, so the
            // next call tries this number again.
            removeFile(path);
            std::fprintf(log_, "orvanth: cannot write the screenshot %s: %s\n",
                         shownPath(path).c_str(), std::strerror(written ? errno : writeError));
            return std::nullopt;
        }
        ++next_;
        std::fprintf(log_, "orvanth: screenshot %s\n", shownPath(path).c_str());
        return path;
    }
    // Reached only when next_ has run up to MOST_NUMBERS, after which each later call ends here
    // too.
    std::fprintf(log_, "orvanth: cannot write a screenshot in %s: every name is taken\n",
                 shownPath(folder_).c_str());
    return std::nullopt;
}

}  // namespace orvanth
