/*
 * Tests a Wayland display by connecting to its socket and closing it at once, and puts any failure
 * into words.
 */
#include "hosts/window/desktop/WaylandDisplay.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/ShownText.h"

namespace orvanth {

std::string WaylandDisplay::whyNoConnection(const std::string& name,
                                            const std::string& runtimeFolder) {
    const std::string what = "cannot connect to the Wayland display " + quotedText(name);
    std::string path = name;
    // A bare name is looked up in the runtime folder: "wayland-0" in "/run/user/1000" gives
    // "/run/user/1000/wayland-0".
    if (name.find('/') == std::string::npos) {
        if (runtimeFolder.empty()) {
            return what + " (XDG_RUNTIME_DIR, the folder of its socket, is not set)";
        }
        path = runtimeFolder + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path as long as the array is refused too, since the copy below includes the terminating
    // null.
    if (path.size() >= sizeof address.sun_path) {
        return what + " (the path of its socket is too long)";
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return what + " (" + std::strerror(errno) + ")";
    }
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Kept before close(), which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (connected) {
        return {};
    }
    // Either no socket file exists, or one is there with nobody listening.
    if (error == ENOENT || error == ECONNREFUSED) {
        return what + " (no compositor listens at " + shownPath(path) + ")";
    }
    return what + " (" + shownPath(path) + ": " + std::strerror(error) + ")";
}

}  // namespace orvanth
