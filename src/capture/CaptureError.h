#pragma once

#include <stdexcept>
#include <string>

namespace orvanth::capture {

// The exit statuses of orvanth-capture.
inline constexpr int EXIT_BAD_USAGE = 2;     // bad options, a bad key script, an unreadable input
inline constexpr int EXIT_WRITE_FAILED = 1;  // an output that could not be written

// A problem that ends the run: one line for standard error, and the exit
// status it calls for.
class CaptureError : public std::runtime_error {
public:
    CaptureError(int exitStatus, const std::string& message)
        : std::runtime_error(message), exitStatus_(exitStatus) {}
    int exitStatus() const { return exitStatus_; }

private:
    int exitStatus_;
};

inline CaptureError usageError(const std::string& message) {
    return CaptureError(EXIT_BAD_USAGE, message);
}
inline CaptureError writeError(const std::string& message) {
    return CaptureError(EXIT_WRITE_FAILED, message);
}

}  // namespace orvanth::capture
