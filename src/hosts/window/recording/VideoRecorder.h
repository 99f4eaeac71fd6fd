#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "images/Rgb.h"
#include "pc/DisplayClock.h"
#include "pc/EmulatedPc.h"
#include "video/VideoFormat.h"

namespace orvanth {

// Ctrl+Alt+F5 (or Ctrl+Shift+F5) in the window: a video of the frames the window draws, one
// per refresh at the display's pace (the monitor's, in the host mode), the readout's digits as they
// were shown, written by the same VideoWriter as orvanth-capture --video. The key starts a video
// and ends it; so does the end of the flight. Each goes to a new file, orvanth-0001.mp4 (or .webm,
// .mkv) and so on, never over a file that is there, in the folder asked for, else the desktop's
// videos folder (XDG_VIDEOS_DIR), else the current folder; its name goes to standard error once it
// is whole, or one line says why it could not be written, and the flight goes on either way.
//
// Encoding never costs the frame loop a refresh: each frame is copied into
// a ring of frames made when the video starts, and a thread of its own
// encodes them. A video that falls behind by the whole ring (some seconds)
// ends there, and says so.
class VideoRecorder {
public:
    // Into `folder` when it is not empty.
    VideoRecorder(std::string folder, const video::VideoFormat& format, std::FILE* log = stderr);
    ~VideoRecorder();
    VideoRecorder(const VideoRecorder&) = delete;
    VideoRecorder& operator=(const VideoRecorder&) = delete;

    // Starts a video, or ends the one under way.
    void toggle();
    // The window drew a frame: the PC's screen as it is now, and whether
    // the speaker's beep began with it. True when it went into the video
    // under way.
    bool frameDrawn(const EmulatedPc& pc, bool beepBegan = false);
    // Ends the video under way, if any, and waits until it is written.
    void end();
    // The rate the window's frames come at: the display clock's, unless
    // the host mode runs the PC's display at the monitor's. A video keeps
    // the rate it began with.
    void setDisplayMillihertz(std::uint32_t millihertz) { displayMillihertz_ = millihertz; }

    bool recording() const { return recording_; }

    // The folder videos go to when none is given.
    static std::string defaultFolder();

    // Frames the ring holds: at 70 a second, over seven seconds.
    static constexpr int RING_FRAMES = 512;
    // The speaker's track: mono, at a rate every container's codec takes.
    static constexpr int SOUND_SAMPLES_PER_SECOND = 48'000;

private:
    struct Frame {
        std::vector<std::uint8_t> pixels;
        RgbPalette palette;
        bool beepBegan = false;
    };

    void start();
    void stop();
    void encode();  // the thread's work: one video, start to end

    std::string folder_;
    const video::VideoFormat& format_;
    std::FILE* log_;
    int next_ = 1;  // the first number that may be free
    bool recording_ = false;
    std::uint32_t displayMillihertz_ = DisplayClock::REFRESH_MILLIHERTZ;
    std::uint32_t videoMillihertz_ = DisplayClock::REFRESH_MILLIHERTZ;  // the video under way

    std::vector<Frame> ring_;
    std::mutex mutex_;
    std::condition_variable framesWaiting_;
    std::uint64_t framesPut_ = 0;    // by the frame loop
    std::uint64_t framesTaken_ = 0;  // by the thread
    bool ending_ = false;
    bool fellBehind_ = false;
    std::thread thread_;
};

}  // namespace orvanth
