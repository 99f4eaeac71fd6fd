// The video writer of a build without FFmpeg's libraries: it writes nothing
// and fails at once, through the file's own fail call, so that no half-made
// file is left. The programs check videosBuilt() first and say so sooner.
#include <cstdint>
#include <string>

#include "video/VideoWriter.h"

namespace orvanth::video {

bool videosBuilt() { return false; }

struct VideoWriter::Encoder {};

VideoWriter::VideoWriter(VideoFile& file, const VideoFormat&, int, int, std::uint32_t, int) {
    file.failBecause("this build " + std::string(BUILT_WITHOUT_VIDEOS));
}

VideoWriter::~VideoWriter() = default;

void VideoWriter::addFrame(const std::uint8_t*, const RgbPalette&) {}

void VideoWriter::addSound(const std::int16_t*, int) {}

void VideoWriter::finish() {}

int VideoWriter::frameCount() const { return 0; }

int VideoWriter::pictureWidth() const { return 0; }

int VideoWriter::pictureHeight() const { return 0; }

}  // namespace orvanth::video
