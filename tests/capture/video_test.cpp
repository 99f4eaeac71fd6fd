// The videos orvanth-capture writes, read back with the libraries a player
// uses: every frame at the display's own pace, the same pictures as the PNG
// frames of the same flight, the same bytes on every run, and failures that
// leave no file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "VideoReading.h"
#include "capture/CaptureError.h"
#include "capture/FlightCapture.h"
#include "capture/VideoOutput.h"
#include "keyscript/KeyScript.h"
#include "pc/DisplayClock.h"
#include "support/ImageReading.h"
#include "support/TestFolder.h"
#include "video/VideoFormat.h"

namespace orvanth::capture {
namespace {

// Ten seconds of the display: frames 1 to 701, the last drawn at 10.0020 s.
constexpr int TEN_SECONDS = 701;

// The sample flight: drift back, turn and pitch, fly off, follow the craft,
// turn the other way; every frame differs from the one before.
const char* const SAMPLE_FLIGHT =
    "start Space\n1 +\n2 +\n3 Right\n4 Up\n50 5\n120 F\n121 F\n200 A\n300 Left\n301 Left\n";

struct VideoCase {
    const char* file;
    bool lossless;
    int width;
    int height;
    AVRational sampleAspect;
    bool exactTimeBase;  // the container holds 1000/70086 s; else milliseconds
};

class CapturedVideo : public TestFolder, public ::testing::WithParamInterface<VideoCase> {
protected:
    void capture(CaptureOptions options) {
        std::FILE* file = std::tmpfile();
        std::fputs(SAMPLE_FLIGHT, file);
        std::rewind(file);
        KeyScriptFile keys(file, "keys", true);
        options.frames = TEN_SECONDS;
        captureFlight(options, &keys, stderr, false);
    }
    CaptureOptions videoIn(const std::string& name) const {
        CaptureOptions options;
        options.videoPath = path(name);
        options.lossless = GetParam().lossless;
        return options;
    }
    // Frame `frame` as the PNG file holds it, in RGB, each pixel a block of
    // blockWidth x blockHeight.
    std::vector<std::uint8_t> pngFrame(int frame, int blockWidth, int blockHeight) const {
        char name[32];
        std::snprintf(name, sizeof name, "png/frame-%06d.png", frame);
        const reading::Png png = reading::decodePng(readBytes(path(name)));
        EXPECT_TRUE(png.ok) << name;
        std::vector<std::uint8_t> rgb;
        for (int y = 0; y < png.height * blockHeight; ++y) {
            for (int x = 0; x < png.width * blockWidth; ++x) {
                const png_color colour =
                    png.palette[png.pixels[static_cast<std::size_t>(y / blockHeight) * png.width +
                                           x / blockWidth]];
                rgb.insert(rgb.end(), {colour.red, colour.green, colour.blue});
            }
        }
        return rgb;
    }
};

// The mean difference of the colour components, 0 to 255.
double meanDifference(const std::uint8_t* rgb, int stride, int width, int height,
                      const std::vector<std::uint8_t>& expected) {
    double total = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * 3; ++x) {
            total += std::abs(int{rgb[y * stride + x]} -
                              int{expected[static_cast<std::size_t>(y) * width * 3 + x]});
        }
    }
    return total / (3.0 * width * height);
}

TEST_P(CapturedVideo, HoldsEveryFrameAsDrawnAtTheDisplaysPace) {
    const VideoCase& video = GetParam();
    CaptureOptions options = videoIn(video.file);
    options.pngFolder = path("png");
    capture(options);
    capture(videoIn(std::string("again-") + video.file));
    EXPECT_EQ(readBytes(path(video.file)), readBytes(path(std::string("again-") + video.file)))
        << "the same flight gave another file";

    const int blockWidth = video.width / 320;
    const int blockHeight = video.height / 200;
    std::vector<double> differences;
    std::vector<double> fromNext;
    const reading::VideoStream stream = reading::readVideo(
        path(video.file),
        [&](int index, const std::uint8_t* rgb, int stride, int width, int height) {
            if (video.lossless) {
                EXPECT_EQ(meanDifference(rgb, stride, width, height,
                                         pngFrame(index + 1, blockWidth, blockHeight)),
                          0.0)
                    << "frame " << index + 1;
            } else if (index % 10 == 0 && index + 2 <= TEN_SECONDS) {
                differences.push_back(meanDifference(rgb, stride, width, height,
                                                     pngFrame(index + 1, blockWidth, blockHeight)));
                fromNext.push_back(meanDifference(rgb, stride, width, height,
                                                  pngFrame(index + 2, blockWidth, blockHeight)));
            }
        });
    // A lossy frame is near its own picture (the sample flight's differ by
    // under 0.6 of 255 on average) and much nearer to it than to the next
    // frame's (0.36 to 3.4): a frame out of place, or a picture shifted by a
    // screen pixel, is not.
    ASSERT_EQ(differences.size(), video.lossless ? 0u : 70u);
    for (std::size_t i = 0; i < differences.size(); ++i) {
        EXPECT_LT(differences[i], 1.0) << "frame " << i * 10 + 1;
        EXPECT_LT(differences[i], fromNext[i] / 2) << "frame " << i * 10 + 1;
    }

    EXPECT_EQ(stream.width, video.width);
    EXPECT_EQ(stream.height, video.height);
    // A container that declares no shape means square pixels.
    const AVRational sampleAspect =
        stream.sampleAspect.num == 0 ? AVRational{1, 1} : stream.sampleAspect;
    EXPECT_EQ(av_cmp_q(sampleAspect, video.sampleAspect), 0)
        << sampleAspect.num << ":" << sampleAspect.den;
    ASSERT_EQ(stream.timestamps.size(), static_cast<std::size_t>(TEN_SECONDS));
    const AVRational refresh = {static_cast<int>(DisplayClock::MILLIHERTZ_PER_HERTZ),
                                static_cast<int>(DisplayClock::REFRESH_MILLIHERTZ)};
    if (video.exactTimeBase) {
        EXPECT_EQ(av_cmp_q(stream.frameRate, av_inv_q(refresh)), 0)
            << stream.frameRate.num << "/" << stream.frameRate.den;
    }
    // Each frame at its own time: exact, or the millisecond nearest to it.
    for (int frame = 0; frame < TEN_SECONDS; ++frame) {
        const std::int64_t expected = av_rescale_q(frame, refresh, stream.timeBase);
        EXPECT_EQ(stream.timestamps[static_cast<std::size_t>(frame)], expected) << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CapturedVideo,
    ::testing::Values(VideoCase{"flight.mp4", false, 1600, 1200, {1, 1}, true},
                      VideoCase{"flight.webm", false, 1600, 1200, {1, 1}, false},
                      VideoCase{"lossless.mp4", true, 320, 200, {5, 6}, true},
                      VideoCase{"lossless.mkv", true, 320, 200, {5, 6}, false}),
    [](const ::testing::TestParamInfo<VideoCase>& param) {
        std::string name = param.param.file;
        name[name.find('.')] = '_';
        return name;
    });

// A video that cannot be written whole: one line naming the file, the write
// error's status, and nothing left behind but what was there before.
class VideoFailures : public TestFolder {};

TEST_F(VideoFailures, NameTheFileAndLeaveNothingBehind) {
    struct Failure {
        const char* file;
        std::function<void(const std::string&)> prepare;
        const char* reason;
    };
    const std::vector<Failure> failures = {
        {"full.mp4",
         [](const std::string& file) { std::filesystem::create_symlink("/dev/full", file); },
         "No space left on device"},
        {"full.webm",
         [](const std::string& file) { std::filesystem::create_symlink("/dev/full", file); },
         "No space left on device"},
        {"pipe.mp4", [](const std::string& file) { ::mkfifo(file.c_str(), 0600); },
         "Illegal seek"},  // a video's index is written back at its start
        {"folder.mkv", [](const std::string& file) { std::filesystem::create_directory(file); },
         "Is a directory"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.file);
        failure.prepare(path(failure.file));
        const std::vector<std::string> before = fileNames();
        CaptureOptions options;
        options.videoPath = path(failure.file);
        options.lossless = std::string(failure.file).ends_with(".mkv");
        options.frames = 30;
        try {
            captureFlight(options, nullptr, stderr, false);
            ADD_FAILURE() << "written";
        } catch (const CaptureError& error) {
            EXPECT_EQ(error.exitStatus(), EXIT_WRITE_FAILED);
            EXPECT_EQ(std::string(error.what()),
                      "cannot write " + path(failure.file) + ": " + failure.reason);
        }
        EXPECT_EQ(fileNames(), before);
    }
}

// An encoder this build of the libraries lacks, or a setting it does not
// take (which would give another video than the settings say).
TEST_F(VideoFailures, NameWhatTheLibrariesLack) {
    using video::VideoFormat;
    VideoFormat noEncoder = *video::videoFormatFor(".mp4", false);
    noEncoder.encoder = "libnonesuch";
    VideoFormat noSetting = *video::videoFormatFor(".mp4", false);
    noSetting.encoderOptions.emplace_back("nonesuch", "1");
    // WebM's VP9 goes to libvpx itself, which names its own settings.
    VideoFormat noVp9Setting = *video::videoFormatFor(".webm", false);
    noVp9Setting.encoderOptions.emplace_back("crf", "32");
    VideoFormat wordForNumber = *video::videoFormatFor(".webm", false);
    wordForNumber.encoderOptions.emplace_back("cpu-used", "fast");
    VideoFormat refusedSetting = *video::videoFormatFor(".webm", false);
    refusedSetting.encoderOptions.emplace_back("tile-columns", "99");
    const std::vector<std::pair<const VideoFormat*, std::string>> cases = {
        {&noEncoder, "the video libraries have no libnonesuch encoder"},
        {&noSetting, "the libx264 encoder has no setting nonesuch"},
        {&noVp9Setting, "the libvpx encoder has no setting crf"},
        {&wordForNumber, "the libvpx setting cpu-used takes a number, not fast"},
        {&refusedSetting, "libvpx refused a VP9 setting: "},
    };
    for (const auto& [format, reason] : cases) {
        try {
            VideoOutput output(path("flight.mp4"), *format, 320, 200);
            ADD_FAILURE() << "opened";
        } catch (const CaptureError& error) {
            EXPECT_EQ(error.exitStatus(), EXIT_WRITE_FAILED);
            // libvpx's own detail, where it gives one, follows the reason.
            EXPECT_EQ(
                std::string(error.what()).substr(0, path("flight.mp4").size() + 15 + reason.size()),
                "cannot write " + path("flight.mp4") + ": " + reason);
        }
        EXPECT_TRUE(fileNames().empty());
    }
}

}  // namespace
}  // namespace orvanth::capture
