#pragma once

#include <cstdio>

namespace orvanth {

// The host's pace, written down for measuring it from outside (see
// scripts/measure-window.sh). When the environment variable ORVANTH_FRAME_LOG
// names a file, the host writes to it one line an event: "first-screen T"
// once the first picture is in the window, and "frame T" for every frame the
// program draws, T in microseconds of the system clock. The lines stay in a
// large buffer and reach the file every few thousand frames and at the end
// of the run. Without the variable nothing is written.
class FrameLog {
public:
    FrameLog();
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void screenShown();
    void frameDrawn();

private:
    void write(const char* event);

    std::FILE* file_ = nullptr;
    bool screenShown_ = false;
};

}  // namespace orvanth
