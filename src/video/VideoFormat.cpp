#include "video/VideoFormat.h"

#include <array>
#include <cctype>

namespace orvanth::video {

namespace {

// The speaker's track, where a video has one, is AAC in MP4, Opus in WebM
// and FLAC, lossless too, in Matroska.
//
// Each encoder runs on a fixed number of threads on any machine, since
// H.264's output depends on the count and a video must not depend on the
// machine: two for H.264, which is fastest so on two cores. VP9's bytes are
// set by its four columns of tiles (of a 1600-pixel picture) and not by its
// threads, which share the tiles' rows among them: two threads write the
// same file as four, and on two cores a tenth faster, with no thread waiting
// for a core.
constexpr int H264_THREADS = 2;
constexpr int VP9_THREADS = 2;

// The .mp4 is H.264's fastest preset, whose Constrained Baseline profile
// every player plays: arithmetic coding would make it 15 per cent smaller
// for 8 per cent more time, too much at 1600 x 1200. The lossless video is
// H.264 too, in RGB, with arithmetic coding (a third smaller, and still
// faster than FFV1): of the lossless codecs measured on the sample flight it
// is by far the fastest, and MP4 holds it (see the performance notes).
const std::array<VideoFormat, 4>& formats() {
    static const std::array<VideoFormat, 4> table = {{
        // H.264 in 4:2:0, which every browser and phone plays; the index
        // moved to the front, so that it plays before it is all downloaded.
        {.extension = ".mp4",
         .muxer = "mp4",
         .encoder = "libx264",
         .pixels = VideoPixels::Yuv420,
         .threads = H264_THREADS,
         .encoderOptions = {{"preset", "ultrafast"}, {"crf", "20"}},
         .muxerOptions = {{"movflags", "+faststart"}},
         .audioEncoder = "aac"},
        // VP9 in its real-time mode at its fastest, for speed: libvpx's
        // speed 9, where FFmpeg's wrapper stops at 8, and no loop filter,
        // which has nothing to smooth where every edge is a block's own;
        // constant quality.
        {.extension = ".webm",
         .muxer = "webm",
         .encoder = "libvpx-vp9",
         .library = PictureEncoderLibrary::Libvpx,
         .pixels = VideoPixels::Yuv420,
         .threads = VP9_THREADS,
         .encoderOptions = {{"deadline", "realtime"},
                            {"cpu-used", "9"},
                            {"row-mt", "1"},
                            {"tile-columns", "2"},
                            {"lag-in-frames", "0"},
                            {"end-usage", "q"},
                            {"cq-level", "32"},
                            {"disable-loopfilter", "2"}},
         .muxerOptions = {},
         .audioEncoder = "libopus"},
        // Lossless: the screen's own pixels as H.264 in RGB, every one kept.
        {.extension = ".mp4",
         .lossless = true,
         .muxer = "mp4",
         .encoder = "libx264rgb",
         .pixels = VideoPixels::Rgb,
         .threads = H264_THREADS,
         .encoderOptions = {{"preset", "ultrafast"}, {"x264-params", "cabac=1"}, {"qp", "0"}},
         .muxerOptions = {{"movflags", "+faststart"}},
         .audioEncoder = "aac"},
        {.extension = ".mkv",
         .lossless = true,
         .muxer = "matroska",
         .encoder = "libx264rgb",
         .pixels = VideoPixels::Rgb,
         .threads = H264_THREADS,
         .encoderOptions = {{"preset", "ultrafast"}, {"x264-params", "cabac=1"}, {"qp", "0"}},
         .muxerOptions = {},
         .audioEncoder = "flac"},
    }};
    return table;
}

std::string lowerCaseExtension(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    std::string extension(path.substr(dot));
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

}  // namespace

const VideoFormat* videoFormatFor(std::string_view path, bool lossless) {
    const std::string extension = lowerCaseExtension(path);
    for (const VideoFormat& format : formats()) {
        if (format.extension == extension && format.lossless == lossless) {
            return &format;
        }
    }
    return nullptr;
}

const VideoFormat* videoFormatNamed(std::string_view name) {
    if (name != "mp4" && name != "webm" && name != "mkv") {
        return nullptr;
    }
    // Appended piece by piece: GCC's optimiser takes "." + a temporary for
    // an overlapping copy and warns of it.
    std::string path = ".";
    path += name;
    // Matroska is written lossless only.
    return videoFormatFor(path, name == "mkv");
}

}  // namespace orvanth::video
