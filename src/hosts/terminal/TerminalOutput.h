#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvanth {

// The bytes on their way to the terminal. A screen is put together in full,
// then written as the terminal takes it, never waiting: while bytes of the
// last screen are still on their way, the next is not made (the host drops
// that frame of the output; the program keeps its pace).
class TerminalOutput {
public:
    explicit TerminalOutput(int fd);

    // Where the next screen is put together; empty when nothing is pending.
    std::string& buffer() { return buffer_; }
    bool pending() const { return written_ < buffer_.size(); }

    // Writes what the terminal takes now. False once a write has failed (the
    // terminal is gone or refuses): the run must end.
    bool flush();
    bool failed() const { return failed_; }
    // The error of the write that failed (errno), 0 for none, or when the
    // terminal took nothing without saying why.
    int error() const { return error_; }

    // Bytes the terminal has taken so far.
    std::uint64_t bytesWritten() const { return total_; }

private:
    int fd_;
    std::string buffer_;
    std::size_t written_ = 0;
    std::uint64_t total_ = 0;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace orvanth
