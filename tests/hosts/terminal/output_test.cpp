// The output to the terminal: written as the terminal takes it, never
// waiting, and a terminal that refuses bytes ends the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "hosts/terminal/TerminalOutput.h"

namespace orvanth {
namespace {

struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() {
        EXPECT_EQ(::pipe(ends), 0);
        ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    }
    ~Pipe() {
        for (const int end : ends) {
            if (end >= 0) {
                ::close(end);
            }
        }
    }
};

TEST(TerminalOutput, KeepsWhatTheTerminalDoesNotTakeYet) {
    Pipe pipe;
    TerminalOutput output(pipe.ends[1]);
    // More than a pipe holds: the rest waits instead of blocking.
    output.buffer().assign(1 << 20, 'x');
    ASSERT_TRUE(output.flush());
    EXPECT_TRUE(output.pending());
    EXPECT_GT(output.bytesWritten(), 0u);
    EXPECT_LT(output.bytesWritten(), 1u << 20);
    // Once the terminal has read it all, everything goes.
    std::string received(1 << 20, '\0');
    std::size_t total = 0;
    while (output.pending()) {
        const ssize_t n = ::read(pipe.ends[0], received.data(), received.size());
        ASSERT_GT(n, 0);
        total += static_cast<std::size_t>(n);
        ASSERT_TRUE(output.flush());
    }
    const ssize_t rest = ::read(pipe.ends[0], received.data(), received.size());
    total += rest > 0 ? static_cast<std::size_t>(rest) : 0;
    EXPECT_EQ(total, 1u << 20);
    EXPECT_EQ(output.bytesWritten(), 1u << 20);
    EXPECT_TRUE(output.buffer().empty());
}

TEST(TerminalOutput, AGoneTerminalFailsTheWrite) {
    std::signal(SIGPIPE, SIG_IGN);  // as the terminal session sets it
    Pipe pipe;
    ::close(pipe.ends[0]);
    pipe.ends[0] = -1;
    TerminalOutput output(pipe.ends[1]);
    output.buffer() = "a screen";
    EXPECT_FALSE(output.flush());
    EXPECT_TRUE(output.failed());
    EXPECT_EQ(output.error(), EPIPE) << "the reason is kept for the message";
    output.buffer() += " more";
    EXPECT_FALSE(output.flush()) << "a failed terminal stays failed";
}

}  // namespace
}  // namespace orvanth
