// Why a Wayland display cannot be reached, in words that name it: no
// runtime folder, no socket, a socket nobody listens at; and nothing to say
// when a compositor's socket answers.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "hosts/window/desktop/WaylandDisplay.h"

namespace orvanth {
namespace {

// A Unix socket bound at `path`, listening or not, closed at the end.
class Socket {
public:
    // The address starts zeroed and at most one byte less than its size is copied, so the path
    // stays terminated. bound_ becomes true only if bind succeeds and, when asked for, listen does
    // too.
    Socket(const std::string& path, bool listening) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 (!listening || ::listen(fd_, 4) == 0);
    }
    ~Socket() { ::close(fd_); }
    // A copy would hold the same descriptor and close it a second time.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    void close() {
        ::close(fd_);
        // The destructor still runs after this. With -1 its close merely fails, instead of closing
        // a descriptor that has since been given the same number.
        fd_ = -1;
    }
    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

class WaylandDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and removing the
        // folder first clears what an earlier process with that id left.
        folder_ = std::filesystem::temp_directory_path() /
                  ("orvanth-wayland-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_F(WaylandDisplayTest, SaysWhatIsMissingAndNamesTheDisplay) {
    const std::string runtime = folder_.string();
    Socket stale(runtime + "/stale-0", false);  // left behind: bound, then closed
    ASSERT_TRUE(stale.bound());
    // Closing a bound Unix socket leaves its file in the folder, so this case has a path that
    // exists but refuses connections.
    stale.close();
    struct Case {
        std::string name, runtimeFolder, said;
    };
    // The last row gives an absolute path as the name. It is used as it stands, so the empty
    // runtime folder is not complained about, unlike in the first row.
    const Case cases[] = {
        {"wayland-1", "",
         "cannot connect to the Wayland display \"wayland-1\" (XDG_RUNTIME_DIR, the folder of its "
         "socket, is not set)"},
        {"wayland-1", runtime,
         "cannot connect to the Wayland display \"wayland-1\" (no compositor listens at " +
             runtime + "/wayland-1)"},
        {"stale-0", runtime,
         "cannot connect to the Wayland display \"stale-0\" (no compositor listens at " + runtime +
             "/stale-0)"},
        {runtime + "/elsewhere", "",
         "cannot connect to the Wayland display \"" + runtime +
             "/elsewhere\" (no compositor listens at " + runtime + "/elsewhere)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WaylandDisplay::whyNoConnection(c.name, c.runtimeFolder), c.said) << c.name;
    }
}

// Nothing calls accept here: the kernel completes connections to a listening socket from its
// backlog. Both ways of naming the socket, relative to the runtime folder and absolute, must give
// an empty answer.
TEST_F(WaylandDisplayTest, NothingToSayWhenACompositorListens) {
    const std::string runtime = folder_.string();
    Socket compositor(runtime + "/wayland-0", true);
    ASSERT_TRUE(compositor.bound());
    EXPECT_EQ(WaylandDisplay::whyNoConnection("wayland-0", runtime), "");
    EXPECT_EQ(WaylandDisplay::whyNoConnection(runtime + "/wayland-0", ""), "");
}

}  // namespace
}  // namespace orvanth
