#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvanth::video {

// How a video's pictures reach its encoder.
enum class VideoPixels {
    Yuv420,  // 4:2:0 luma and chroma, each screen pixel a 5 x 6 block: 4:3 at 1600 x 1200
    Rgb,     // the screen's own pixels as colours, 320 x 200, shown at 4:3 by their 5:6 shape
    Indexed  // the screen's own pixels and palette, 320 x 200, likewise
};

// Which library encodes a video's pictures: FFmpeg's, or libvpx itself for
// the VP9 of a WebM, whose fastest real-time speed FFmpeg's wrapper does not
// offer. FFmpeg's libraries write the container in either case.
enum class PictureEncoderLibrary { Ffmpeg, Libvpx };

// One kind of video Orvanth writes: the container its file name's
// extension names, and the encoder and settings that go in it. Every
// setting is fixed (the thread count too), so that the same flight always
// gives the same bytes.
struct VideoFormat {
    std::string_view extension;  // ".mp4", lower case
    bool lossless = false;
    std::string_view muxer;    // the library's name for the container
    std::string_view encoder;  // the library's name for the encoder
    PictureEncoderLibrary library = PictureEncoderLibrary::Ffmpeg;
    VideoPixels pixels = VideoPixels::Yuv420;
    int threads = 1;
    int keyframeInterval = 0;  // frames between key frames; 0: the encoder's own
    // The encoder's settings, by the names its library gives them.
    std::vector<std::pair<std::string_view, std::string_view>> encoderOptions;
    std::vector<std::pair<std::string_view, std::string_view>> muxerOptions;
    // The encoder of the speaker's track, where a video has one.
    std::string_view audioEncoder;
};

// The format for a file name (its extension, in any case) with or without
// --lossless; nothing for an extension the tool does not write.
const VideoFormat* videoFormatFor(std::string_view path, bool lossless);

// The format a recording's name asks for, the container's extension
// without its dot: mp4 (H.264), webm (VP9), or mkv (lossless); nothing for
// another name. Their names, for messages.
const VideoFormat* videoFormatNamed(std::string_view name);
inline constexpr std::string_view VIDEO_FORMAT_NAMES = "mp4, webm or mkv";

}  // namespace orvanth::video
