#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace orvanth {

// The lines of a recording on their way to its file, written so that the
// flight never waits for them: they queue in a buffer of fixed size, made
// once, and each call writes what the file takes at that moment. A pipe, a
// FIFO, a socket or a terminal is written without blocking, in pieces of
// whole lines of at most PIPE_BUF bytes, which a pipe takes whole or not at
// all; a plain file takes what it takes at once. A reader that has gone
// fails the write (never SIGPIPE). A file that failed keeps only whole
// lines: a plain file is cut back to the end of the last line it took whole.
class LineOutput {
public:
    // What the buffer holds: lines waiting for a reader that does not read,
    // some minutes of keys pressed as fast as the frames take them.
    static constexpr std::size_t CAPACITY = 64 * 1024;

    LineOutput() = default;
    ~LineOutput() { close(); }
    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;

    // Takes a descriptor open for writing (and makes the buffer).
    void open(int descriptor);
    bool isOpen() const { return descriptor_ >= 0; }

    // Queues a whole line, its line end included; false, with nothing
    // queued, when the buffer has no room for it.
    bool add(std::string_view line);
    // Writes as much of the queue as the file takes now; false, with errno
    // saying why, when the file failed.
    bool writeWaiting();
    // Writes the queue, waiting up to `nanoseconds` for the file to take
    // all of it; false, with errno saying why, when the file failed. Lines
    // it did not take in that time still wait.
    bool writeAllWithin(std::uint64_t nanoseconds);
    std::size_t bytesWaiting() const { return end_ - begin_; }

    // Drops what waits, cuts a plain file back to its last whole line and
    // closes it.
    void close();

private:
    // Counts nothing written yet and empties the queue (making its buffer
    // the first time).
    void startQueue();
    // The file took the first `bytes` of the queue: they leave it, and the
    // count of whole lines written moves to the last line end among them.
    void taken(std::size_t bytes);
    // The longest piece of whole lines from the front of the queue that
    // one write may take (a single line longer than PIPE_BUF goes alone).
    std::size_t nextPiece() const;
    bool writePieces();

    int descriptor_ = -1;
    bool plainFile_ = false;
    off_t start_ = 0;               // where the file was when it was handed over
    std::uint64_t written_ = 0;     // bytes the file took
    std::uint64_t wholeLines_ = 0;  // of them, those up to the last line end
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;  // the queue is buffer_[begin_, end_)
    std::size_t end_ = 0;
};

}  // namespace orvanth
