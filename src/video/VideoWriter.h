#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "images/Rgb.h"
#include "pc/DisplayClock.h"
#include "video/VideoFile.h"
#include "video/VideoFormat.h"

namespace orvanth::video {

// Writes a video of the screen, one picture per refresh of the display, each
// at its own time: the time base is the display's own rate, exact where the
// container holds it (MP4) and otherwise rounded to the container's unit
// (the millisecond of WebM and Matroska) from the exact time of each frame,
// so that no error adds up. The bytes go into a VideoFile, committed once
// finish() has written it whole; the container
// holds no time of day and no random identifier, and every encoder setting
// is fixed, so the same pictures always give the same file.
//
// A lossy video is 4:3 in square pixels, each screen pixel a 5 x 6 block;
// a lossless one holds the screen's own pixels, with their 5:6 shape
// declared. Every failure (an encoder this build of the libraries lacks, a
// full disk, a pipe) goes through the file's fail calls.
class VideoWriter {
public:
    // A video of `format` of a width x height screen, into `file`, one
    // picture a refresh at `refreshMillihertz` thousandths of a hertz: the
    // display clock's rate, unless the PC's display ran at a monitor's.
    // With `audioSamplesPerSecond` above 0 the video has a track of the
    // speaker too, mono, fed by addSound().
    VideoWriter(VideoFile& file, const VideoFormat& format, int width, int height,
                std::uint32_t refreshMillihertz = DisplayClock::REFRESH_MILLIHERTZ,
                int audioSamplesPerSecond = 0);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // Adds the next refresh's picture: width x height palette indices with
    // their palette.
    void addFrame(const std::uint8_t* pixels, const RgbPalette& palette);
    // Adds the speaker's next `count` samples (full scale at +-32767) to
    // its track, where the video has one.
    void addSound(const std::int16_t* samples, int count);
    void finish();

    int frameCount() const;
    // The size of the video's pictures.
    int pictureWidth() const;
    int pictureHeight() const;

private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
};

}  // namespace orvanth::video
