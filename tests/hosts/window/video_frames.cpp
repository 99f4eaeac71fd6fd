// orvanth-video-frames: a video read back with FFmpeg's libraries, as a
// player reads it, for the window's video test.
//
//   orvanth-video-frames VIDEO OUT_FOLDER
//       Writes each decoded picture as OUT_FOLDER/frame-NNNNNN.ppm, counted
//       from 1, and prints "FRAMES WIDTHxHEIGHT", then each picture's time
//       in milliseconds, one a line. Exit status 1 when the video cannot be
//       read.

#include <cstdio>
#include <exception>
#include <string>

#include "capture/VideoReading.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvanth-video-frames VIDEO OUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[2];
    bool written = true;
    try {
        const auto stream = orvanth::capture::reading::readVideo(
            argv[1], [&](int index, const std::uint8_t* rgb, int stride, int width, int height) {
                char name[32];
                std::snprintf(name, sizeof name, "/frame-%06d.ppm", index + 1);
                std::FILE* file = std::fopen((folder + name).c_str(), "wb");
                if (file == nullptr) {
                    written = false;
                    return;
                }
                std::fprintf(file, "P6\n%d %d\n255\n", width, height);
                for (int y = 0; y < height; ++y) {
                    std::fwrite(rgb + static_cast<std::ptrdiff_t>(y) * stride, 1,
                                static_cast<std::size_t>(width) * 3, file);
                }
                written = std::fclose(file) == 0 && written;
            });
        if (!written) {
            std::fprintf(stderr, "orvanth-video-frames: cannot write into %s\n", folder.c_str());
            return 1;
        }
        std::printf("%zu %dx%d\n", stream.timestamps.size(), stream.width, stream.height);
        for (const std::int64_t time : stream.timestamps) {
            std::printf("%lld\n", static_cast<long long>(
                                      av_rescale_q(time, stream.timeBase, AVRational{1, 1000})));
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "orvanth-video-frames: %s\n", failure.what());
        return 1;
    }
    return 0;
}
