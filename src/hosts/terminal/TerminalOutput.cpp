#include "hosts/terminal/TerminalOutput.h"

#include <unistd.h>

#include <cerrno>

namespace orvanth {

namespace {
// Room for the largest screen, so that the frame loop does not allocate.
constexpr std::size_t RESERVED_BYTES = 4 << 20;
}  // namespace

TerminalOutput::TerminalOutput(int fd) : fd_(fd) { buffer_.reserve(RESERVED_BYTES); }

bool TerminalOutput::flush() {
    while (!failed_ && written_ < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + written_, buffer_.size() - written_);
        if (n > 0) {
            written_ += static_cast<std::size_t>(n);
            total_ += static_cast<std::uint64_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;  // the terminal is busy: the rest goes later
        } else {
            failed_ = true;
            error_ = n < 0 ? errno : 0;
        }
    }
    if (!failed_ && written_ == buffer_.size()) {
        buffer_.clear();
        written_ = 0;
    }
    return !failed_;
}

}  // namespace orvanth
