/*
 * Moves queued lines to a descriptor as fast as it accepts them. Opening sorts regular files,
 * whose starting offset is kept, from everything else, which is made non-blocking. Writing then
 * repeats one cycle, in which nextPiece picks a length, write offers it and taken advances the
 * queue, until the queue is empty or the descriptor accepts no more. Closing compares the two
 * counts that taken keeps to see whether a partial line must be cut off.
 */
#include "hosts/window/flight/LineOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "hosts/common/RunClock.h"

namespace orvanth {

namespace {

// While one lives, SIGPIPE is held back from this thread, so that a write
// to a pipe whose reader has gone fails with EPIPE instead of ending the
// program; the signal such a write raised is taken away before the old
// mask comes back. One pending already is left as it was.
class SigpipeHeldBack {
public:
    SigpipeHeldBack() {
        sigemptyset(&sigpipe_);
        sigaddset(&sigpipe_, SIGPIPE);
        sigset_t pending;
        pendingBefore_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &sigpipe_, &previous_);
    }
    ~SigpipeHeldBack() {
        // The caller reads errno after this destructor has run, so the calls below must not change
        // it.
        const int error = errno;
        sigset_t pending;
        if (!pendingBefore_ && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            // A zero timeout makes sigtimedwait collect the pending signal without sleeping.
            const timespec atOnce{};
            while (sigtimedwait(&sigpipe_, nullptr, &atOnce) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
        errno = error;
    }
    SigpipeHeldBack(const SigpipeHeldBack&) = delete;
    SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

private:
    sigset_t sigpipe_;
    sigset_t previous_;
    bool pendingBefore_ = false;
};

}  // namespace

void LineOutput::open(int descriptor) {
    close();
    descriptor_ = descriptor;
    struct stat status {};
    plainFile_ = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (plainFile_) {
        // A failed lseek gives -1, which becomes offset 0.
        start_ = std::max<off_t>(lseek(descriptor, 0, SEEK_CUR), 0);
    } else if (const int flags = fcntl(descriptor, F_GETFL); flags >= 0) {
        fcntl(descriptor, F_SETFL, flags | O_NONBLOCK);
    }
    startQueue();
}

std::size_t LineOutput::nextPiece() const {
    const char* queue = buffer_.get() + begin_;
    const std::size_t waiting = bytesWaiting();
    // Searches backwards for the last line end within PIPE_BUF. With 4096 for PIPE_BUF and a long
    // queue of 20-byte lines, the piece is 4080 bytes, or 204 lines.
    for (std::size_t length = std::min<std::size_t>(waiting, PIPE_BUF); length > 0; --length) {
        if (queue[length - 1] == '\n') {
            return length;
        }
    }
    const void* lineEnd = std::memchr(queue, '\n', waiting);
    return lineEnd == nullptr
               ? waiting
               : static_cast<std::size_t>(static_cast<const char*>(lineEnd) - queue) + 1;
}

bool LineOutput::writePieces() {
    while (bytesWaiting() > 0) {
        const char* piece = buffer_.get() + begin_;
        const ssize_t wrote = ::write(descriptor_, piece, nextPiece());
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0) {
            return errno == EAGAIN || errno == EWOULDBLOCK;  // a full pipe: the lines wait
        }
        // Trying again at once could spin here, so the bytes stay queued as for a full pipe.
        if (wrote == 0) {
            return true;
        }
        taken(static_cast<std::size_t>(wrote));
    }
    // An empty queue goes back to the front of the buffer, which spares add a memmove.
    begin_ = 0;
    end_ = 0;
    return true;
}

bool LineOutput::writeWaiting() {
    if (bytesWaiting() == 0) {
        return true;
    }
    if (plainFile_) {
        return writePieces();
    }
    const SigpipeHeldBack heldBack;
    return writePieces();
}

bool LineOutput::writeAllWithin(std::uint64_t nanoseconds) {
    const RunClock clock;
    for (;;) {
        if (!writeWaiting()) {
            return false;
        }
        // The time is read after a write attempt, so even a limit of 0 tries once, and the
        // subtraction below cannot wrap.
        const std::uint64_t now = clock.now();
        if (bytesWaiting() == 0 || now >= nanoseconds) {
            return true;
        }
        pollfd file{descriptor_, POLLOUT, 0};
        const timespec wait = timespecOf(nanoseconds - now);
        // The result is not needed: ready, timed out or interrupted, the loop writes again and
        // checks the time.
        ppoll(&file, 1, &wait, nullptr);
    }
}

void LineOutput::close() {
    if (!isOpen()) {
        return;
    }
    // If 25 bytes of 10-byte lines were taken, written_ is 25 and wholeLines_ 20, so the file is
    // cut to start_ + 20.
    if (plainFile_ && written_ != wholeLines_) {
        // The line the file took in part is taken back.
        const int ignored = ftruncate(descriptor_, start_ + static_cast<off_t>(wholeLines_));
        static_cast<void>(ignored);
    }
    ::close(descriptor_);
    descriptor_ = -1;
    begin_ = 0;
    end_ = 0;
}

}  // namespace orvanth
