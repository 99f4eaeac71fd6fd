#pragma once

#include <cstdio>

namespace orvanth {

// The host's pace, written down for measuring it from outside (see
// scripts/measure-window.sh). When the environment variable ORVANTH_FRAME_LOG
// names a file, the host writes to it one line an event, T in microseconds
// of the system clock:
//   "first-screen T"  once the first picture is in the window;
//   "frame T"         for every frame the program draws;
//   "present T"       for every picture handed to the display;
//   "key T S"         for every key the host takes from the desktop and
//                     stores in the PC's keyboard buffer, S its scan code;
//   "poll T"          for every key the program takes from that buffer;
//   "video T"         for every frame drawn that goes into a video
//                     (Ctrl+Alt+F5), just after that frame's "frame" line.
// The picture that first shows a key's effect is the first one presented
// after the program took it, so the key-to-screen time can be read off. The lines stay in a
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
    void keyStored(int scanCode);
    void keyPolled();
    void videoFrame();

private:
    void write(const char* event, int value = -1);

    std::FILE* file_ = nullptr;
    bool screenShown_ = false;
};

}  // namespace orvanth
