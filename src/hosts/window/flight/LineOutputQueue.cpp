// The queue of a line output, the same on every system: what differs is
// only how the lines are written to the file.
#include <cstring>

#include "hosts/window/flight/LineOutput.h"

namespace orvanth {

void LineOutput::startQueue() {
    written_ = 0;
    wholeLines_ = 0;
    if (!buffer_) {
        buffer_ = std::make_unique<char[]>(CAPACITY);
    }
    begin_ = 0;
    end_ = 0;
}

bool LineOutput::add(std::string_view line) {
    if (!isOpen() || line.size() > CAPACITY - bytesWaiting()) {
        return false;
    }
    if (line.size() > CAPACITY - end_) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, bytesWaiting());
        end_ -= begin_;
        begin_ = 0;
    }
    std::memcpy(buffer_.get() + end_, line.data(), line.size());
    end_ += line.size();
    return true;
}

void LineOutput::taken(std::size_t bytes) {
    const char* piece = buffer_.get() + begin_;
    for (std::size_t length = bytes; length > 0; --length) {
        if (piece[length - 1] == '\n') {
            wholeLines_ = written_ + length;
            break;
        }
    }
    written_ += bytes;
    begin_ += bytes;
}

}  // namespace orvanth
