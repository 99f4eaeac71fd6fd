// Windows: the lines go out with plain writes, which a file or a pipe on
// Windows takes whole, waiting if it must; there is no SIGPIPE to hold
// back, and a reader that has gone fails the write. A plain file that
// failed is still cut back to its last whole line.
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "hosts/window/flight/LineOutput.h"

namespace orvanth {

void LineOutput::open(int descriptor) {
    close();
    descriptor_ = descriptor;
    const auto position = _lseeki64(descriptor, 0, SEEK_CUR);
    plainFile_ = position >= 0;
    start_ = plainFile_ ? static_cast<off_t>(position) : 0;
    startQueue();
}

std::size_t LineOutput::nextPiece() const { return bytesWaiting(); }

bool LineOutput::writePieces() {
    while (bytesWaiting() > 0) {
        const char* piece = buffer_.get() + begin_;
        const std::size_t length = std::min<std::size_t>(nextPiece(), INT_MAX);
        const int wrote = ::_write(descriptor_, piece, static_cast<unsigned>(length));
        if (wrote <= 0) {
            errno = wrote == 0 ? EIO : errno;
            return false;
        }
        taken(static_cast<std::size_t>(wrote));
    }
    begin_ = 0;
    end_ = 0;
    return true;
}

bool LineOutput::writeWaiting() { return bytesWaiting() == 0 || writePieces(); }

bool LineOutput::writeAllWithin(std::uint64_t) { return writeWaiting(); }

void LineOutput::close() {
    if (!isOpen()) {
        return;
    }
    if (plainFile_ && written_ != wholeLines_) {
        // The line the file took in part is taken back.
        _chsize_s(descriptor_,
                  static_cast<long long>(start_) + static_cast<long long>(wholeLines_));
    }
    ::_close(descriptor_);
    descriptor_ = -1;
    begin_ = 0;
    end_ = 0;
}

}  // namespace orvanth
