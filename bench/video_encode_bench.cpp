// What a video of a flight costs orvanth-capture to encode, the flight's own
// work left out: the sample flight's frames (drift back, turn and pitch, fly
// off, follow the craft) are recorded first, then each format encodes them
// into a file. Counters: frames encoded a second, and the file's size. The
// targets, on two cores: .mp4 210 frames a second (three times the display's
// rate), .webm 105, the lossless video 700.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/VideoOutput.h"
#include "hosts/headless/HeadlessHost.h"
#include "images/DacPalette.h"
#include "platform/Platform.h"
#include "platform/ScanCodes.h"
#include "video/VideoFormat.h"

namespace {

using orvanth::HeadlessHost;
using orvanth::RgbPalette;
using orvanth::capture::VideoOutput;
using orvanth::video::VideoFormat;

// Ten seconds of the display.
constexpr int FRAMES = 701;

struct RecordedFrame {
    std::vector<std::uint8_t> pixels;
    RgbPalette palette;
};

const std::vector<RecordedFrame>& sampleFlight() {
    static const std::vector<RecordedFrame> frames = [] {
        HeadlessHost host;
        host.next();
        host.pushCharacter(' ');
        std::vector<RecordedFrame> recorded;
        for (int frame = 1; frame <= FRAMES; ++frame) {
            host.next();
            const std::uint8_t* screen = host.pc().framebuffer();
            recorded.push_back(
                {std::vector<std::uint8_t>(screen, screen + orvanth::Platform::SCREEN_WIDTH *
                                                                orvanth::Platform::SCREEN_HEIGHT),
                 orvanth::toRgbPalette(host.pc().palette())});
            switch (frame) {
                case 1:
                    host.pushCharacter('+');
                    host.pushCharacter('+');
                    host.pushExtended(orvanth::SCAN_RIGHT);
                    host.pushExtended(orvanth::SCAN_UP);
                    break;
                case 50:
                    host.pushCharacter('5');
                    break;
                case 120:
                    host.pushCharacter('F');
                    host.pushCharacter('F');
                    break;
                case 200:
                    host.pushCharacter('A');
                    break;
                default:
                    break;
            }
        }
        return recorded;
    }();
    return frames;
}

void encodeFlight(benchmark::State& state, const VideoFormat& format) {
    const auto& frames = sampleFlight();
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("orvanth-video-bench" + std::string(format.lossless ? "-lossless" : "") +
          std::string(format.extension)))
            .string();
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        VideoOutput video(path, format, orvanth::Platform::SCREEN_WIDTH,
                          orvanth::Platform::SCREEN_HEIGHT);
        for (const RecordedFrame& frame : frames) {
            video.addFrame(frame.pixels.data(), frame.palette);
        }
        video.finish();
        bytes = std::filesystem::file_size(path);
    }
    std::filesystem::remove(path);
    state.counters["frames_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * FRAMES, benchmark::Counter::kIsRate);
    state.counters["file_kB"] = static_cast<double>(bytes) / 1000.0;
}

void BM_Video(benchmark::State& state, const char* extension, bool lossless) {
    encodeFlight(state, *orvanth::video::videoFormatFor(extension, lossless));
}

}  // namespace

BENCHMARK_CAPTURE(BM_Video, mp4, ".mp4", false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Video, webm, ".webm", false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Video, lossless_mp4, ".mp4", true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Video, lossless_mkv, ".mkv", true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
