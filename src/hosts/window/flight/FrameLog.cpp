/*
 * Writes one timestamped line per event to a stream opened once, in the constructor, if the
 * environment names a file. Every event method goes through write, which does nothing while the
 * stream is null, so callers need no check of their own.
 */
#include "hosts/window/flight/FrameLog.h"

#include <chrono>
#include <cstdlib>

namespace orvanth {

namespace {
constexpr std::size_t BUFFER_BYTES = 1 << 16;
}

FrameLog::FrameLog() {
    const char* path = std::getenv("ORVANTH_FRAME_LOG");
    if (path == nullptr || *path == 0) {
        return;
    }
    file_ = std::fopen(path, "w");
    if (file_ == nullptr) {
        std::fprintf(stderr, "orvanth: cannot write the frame log %s\n", path);
        return;
    }
    // setvbuf has to come before the first write to the stream.
    std::setvbuf(file_, nullptr, _IOFBF, BUFFER_BYTES);
}

FrameLog::~FrameLog() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void FrameLog::screenShown() {
    write("present");
    // The first call leaves two lines, "present" and then "first-screen", each with its own time.
    if (!screenShown_) {
        screenShown_ = true;
        write("first-screen");
    }
}

void FrameLog::frameDrawn() { write("frame"); }

void FrameLog::keyStored(int scanCode) { write("key", scanCode); }

void FrameLog::keyPolled() { write("poll"); }

void FrameLog::videoFrame() { write("video"); }

void FrameLog::write(const char* event, int value) {
    if (file_ == nullptr) {
        return;
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const long long microseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    // The default of -1 means no value, so a scan code of 0 is still printed.
    if (value >= 0) {
        std::fprintf(file_, "%s %lld %d\n", event, microseconds, value);
    } else {
        std::fprintf(file_, "%s %lld\n", event, microseconds);
    }
}

}  // namespace orvanth
