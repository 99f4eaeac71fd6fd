// Ctrl+Alt+F5's videos: every frame handed over, in a file of its own named
// on standard error, never over a file that is there; a failure in one line
// while the flight goes on.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "capture/VideoReading.h"
#include "hosts/common/BeepTone.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/window/recording/VideoRecorder.h"
#include "images/DacPalette.h"
#include "support/ScreenshotLog.h"
#include "video/VideoFormat.h"

namespace orvanth {
namespace {

using WindowVideos = ScreenshotLog;

// The screen as RGB triples, as a lossless video's frame decodes.
std::vector<std::uint8_t> screenColours(const EmulatedPc& pc) {
    const RgbPalette palette = toRgbPalette(pc.palette());
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 320 * 200; ++i) {
        const Rgb colour = palette[pc.framebuffer()[i]];
        rgb.insert(rgb.end(), {colour.red, colour.green, colour.blue});
    }
    return rgb;
}

TEST_F(WindowVideos, HoldEveryFrameDrawnWhileRecording) {
    std::ofstream(folder_ / "orvanth-0001.mkv") << "mine";
    HeadlessHost host;
    host.next();
    host.pushCharacter(' ');
    std::vector<std::vector<std::uint8_t>> recorded;
    {
        VideoRecorder videos(folder_.string(), *video::videoFormatNamed("mkv"), log_);
        for (int frame = 1; frame <= 150; ++frame) {
            host.next();
            if (frame == 3) {
                host.pushCharacter('+');
            }
            if (frame == 20 || frame == 120) {
                videos.toggle();  // frames 20 to 119
                EXPECT_EQ(videos.recording(), frame == 20);
            }
            if (videos.frameDrawn(host.pc())) {
                recorded.push_back(screenColours(host.pc()));
            }
        }
        videos.end();
    }
    ASSERT_EQ(recorded.size(), 100u);
    const std::string file = (folder_ / "orvanth-0002.mkv").string();
    EXPECT_EQ(logged(), "orvanth: video " + file + "\n");
    const capture::reading::VideoStream stream = capture::reading::readVideo(
        file, [&](int index, const std::uint8_t* rgb, int stride, int width, int height) {
            ASSERT_EQ(stride, width * 3);
            ASSERT_LT(index, 100);
            EXPECT_EQ(std::memcmp(rgb, recorded[static_cast<std::size_t>(index)].data(),
                                  static_cast<std::size_t>(stride) * height),
                      0)
                << "frame " << index;
        });
    EXPECT_EQ(stream.timestamps.size(), 100u);
    const std::vector<std::uint8_t> mine = readBytes((folder_ / "orvanth-0001.mkv").string());
    EXPECT_EQ(std::string(mine.begin(), mine.end()), "mine");
}

TEST_F(WindowVideos, EndWithTheFlightAndFailInOneLine) {
    HeadlessHost host;
    host.next();
    {
        VideoRecorder videos(folder_.string(), *video::videoFormatNamed("mp4"), log_);
        videos.toggle();
        for (int frame = 0; frame < 10; ++frame) {
            videos.frameDrawn(host.pc());
        }
    }  // the flight ends
    const std::string file = (folder_ / "orvanth-0001.mp4").string();
    EXPECT_EQ(logged(), "orvanth: video " + file + "\n");
    EXPECT_EQ(capture::reading::readVideo(file).timestamps.size(), 10u);

    std::ofstream(folder_ / "a-file") << "not a folder";
    const std::string folder = (folder_ / "a-file" / "videos").string();
    VideoRecorder videos(folder, *video::videoFormatNamed("webm"), log_);
    videos.toggle();
    videos.frameDrawn(host.pc());
    videos.end();
    EXPECT_FALSE(videos.recording());
    EXPECT_EQ(logged()
                  .substr(logged().find('\n') + 1)
                  .rfind("orvanth: cannot write a video in " + folder + ": ", 0),
              0u)
        << logged();
    videos.frameDrawn(host.pc());  // the flight goes on
}

// In the host mode the PC's display runs at the monitor's rate, and a video
// plays at it: one frame a refresh of that monitor. A video keeps the rate
// it began with, a monitor changed meanwhile the next one's.
TEST_F(WindowVideos, RunAtTheRateTheDisplayRan) {
    HeadlessHost host;
    host.next();
    VideoRecorder videos(folder_.string(), *video::videoFormatNamed("mp4"), log_);
    videos.setDisplayMillihertz(60000);
    videos.toggle();
    videos.setDisplayMillihertz(144000);  // for the next video
    for (int frame = 0; frame < 3; ++frame) {
        videos.frameDrawn(host.pc());
    }
    videos.toggle();
    videos.toggle();
    videos.frameDrawn(host.pc());
    videos.end();
    struct Case {
        const char* file;
        AVRational rate;
    };
    for (const Case& expected :
         {Case{"orvanth-0001.mp4", {60000, 1000}}, Case{"orvanth-0002.mp4", {144000, 1000}}}) {
        const capture::reading::VideoStream stream =
            capture::reading::readVideo((folder_ / expected.file).string());
        EXPECT_EQ(av_cmp_q(stream.frameRate, expected.rate), 0)
            << expected.file << ": " << stream.frameRate.num << "/" << stream.frameRate.den;
        for (std::size_t frame = 0; frame < stream.timestamps.size(); ++frame) {
            const AVRational at =
                av_mul_q({static_cast<int>(stream.timestamps[frame]), 1}, stream.timeBase);
            EXPECT_EQ(av_cmp_q(at, av_div_q({static_cast<int>(frame), 1}, expected.rate)), 0)
                << expected.file << " frame " << frame << " at " << at.num << "/" << at.den;
        }
    }
}

// The speaker's beeps in a track of their own, each from the frame it began
// with for the whole tone, silence elsewhere: in Matroska sample for sample
// (FLAC), in MP4 and WebM (AAC, Opus) loud where the tone is and quiet
// around it. The same flight gives the same bytes.
TEST_F(WindowVideos, CarryTheBeepsAtTheirFrames) {
    constexpr int FRAMES = 60;
    constexpr int BEEP_FRAME = 20;  // of the video, counted from 0
    constexpr std::size_t RATE = VideoRecorder::SOUND_SAMPLES_PER_SECOND;
    const auto frameStart = [](std::size_t frame) { return frame * RATE * 1000 / 70086; };
    const std::size_t toneStart = frameStart(BEEP_FRAME);
    const std::size_t toneEnd = toneStart + BeepTone::samples(RATE);
    const auto loudness = [](const std::vector<float>& samples, std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        return std::sqrt(sum / static_cast<double>(to - from));
    };
    struct Case {
        const char* format;
        const char* codec;
    };
    for (const Case& expected : {Case{"mkv", "flac"}, Case{"mp4", "aac"}, Case{"webm", "opus"}}) {
        std::vector<std::vector<std::uint8_t>> runs;
        int number = 1;
        for (int run = 0; run < 2; ++run) {
            HeadlessHost host;
            host.next();
            host.pushCharacter(' ');
            VideoRecorder videos(folder_.string(), *video::videoFormatNamed(expected.format), log_);
            videos.toggle();
            for (int frame = 0; frame < FRAMES; ++frame) {
                host.next();
                videos.frameDrawn(host.pc(), frame == BEEP_FRAME);
            }
            videos.end();
            const std::string file =
                (folder_ / ("orvanth-000" + std::to_string(number++) + "." + expected.format))
                    .string();
            ASSERT_TRUE(std::filesystem::exists(file)) << logged();
            runs.push_back(readBytes(file));
            if (run == 1) {
                continue;
            }
            const capture::reading::SoundTrack track = capture::reading::readSound(file);
            EXPECT_EQ(track.codec, std::string(expected.codec)) << file;
            EXPECT_EQ(track.samplesPerSecond, static_cast<int>(RATE)) << file;
            ASSERT_GE(track.samples.size(), frameStart(FRAMES)) << file;
            const std::vector<float>& sound = track.samples;
            if (std::string(expected.format) == "mkv") {
                const float high = static_cast<float>(BeepTone::AMPLITUDE) / 32768.0F;
                for (std::size_t i = 0; i < frameStart(FRAMES); ++i) {
                    const float want = i < toneStart || i >= toneEnd           ? 0.0F
                                       : BeepTone::isHigh(i - toneStart, RATE) ? high
                                                                               : -high;
                    ASSERT_EQ(sound[i], want) << file << " sample " << i;
                }
                continue;
            }
            // A lossy codec's tone rings a few milliseconds either side.
            const std::size_t margin = RATE / 100;
            EXPECT_LT(loudness(sound, 0, toneStart - margin), 0.005) << file;
            EXPECT_GT(loudness(sound, toneStart + margin, toneEnd - margin), 0.08) << file;
            EXPECT_LT(loudness(sound, toneEnd + margin, frameStart(FRAMES)), 0.005) << file;
        }
        EXPECT_EQ(runs[0], runs[1]) << expected.format;
    }
}

}  // namespace
}  // namespace orvanth
