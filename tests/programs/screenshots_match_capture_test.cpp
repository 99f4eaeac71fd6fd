// The two programs write the same picture files for the same screen: the
// window's Print Screen and the capture tool, byte for byte, at 4:3 (the
// window's default, the tool's --aspect) and at the screen's own size.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "capture/FlightCapture.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/window/screenshots/Screenshots.h"
#include "support/ImageReading.h"
#include "support/ScreenshotLog.h"

namespace orvanth {
namespace {

using WindowScreenshots = ScreenshotLog;

struct Shots {
    std::optional<std::string> text;   // at the start-up screen
    std::optional<std::string> frame;  // at frame 40
};

// Print Screen at the start-up screen and at frame 40 of a flight started
// with Space, in pictures of `size`.
Shots takeShots(const std::string& folder, std::FILE* log, ScreenshotSize size) {
    HeadlessHost host;
    EXPECT_EQ(host.next(), HeadlessHost::Event::StartPrompt);
    Screenshots shots(folder, log, size);
    Shots taken;
    taken.text = shots.take(host.pc(), host.pc().time());
    host.pushCharacter(' ');
    while (host.frameNumber() < 40) {
        host.next();
    }
    taken.frame = shots.take(host.pc(), host.pc().time());
    return taken;
}

// The capture tool's files of the same flight, with --aspect or without.
void captureFlight(const std::string& folder, bool evenAspect) {
    capture::CaptureOptions options;
    options.pngFolder = folder + "/frames";
    options.textPngPath = folder + "/text.png";
    options.evenAspect = evenAspect;
    options.frames = 40;
    capture::captureFlight(options, nullptr, stderr, false);
}

// The raw shots are the capture tool's plain frame and text files, byte for
// byte, and each shot's name goes to standard error.
TEST_F(WindowScreenshots, RawAreTheCaptureToolsPicturesByteForByte) {
    captureFlight(folder_.string(), false);
    const Shots shots = takeShots((folder_ / "shots").string(), log_, ScreenshotSize::Raw);
    ASSERT_TRUE(shots.text && shots.frame) << logged();
    EXPECT_EQ(readBytes(*shots.text), readBytes(path("text-start.png")));
    EXPECT_EQ(readBytes(*shots.frame), readBytes(path("frames/frame-000040.png")));
    EXPECT_EQ(std::filesystem::path(*shots.text).filename(), "orvanth-0001.png");
    EXPECT_EQ(std::filesystem::path(*shots.frame).filename(), "orvanth-0002.png");
    EXPECT_EQ(logged(), "orvanth: screenshot " + *shots.text + "\norvanth: screenshot " +
                            *shots.frame + "\n");
}

// By default a shot of the graphics screen is the capture tool's --aspect
// frame, byte for byte; the text screen is at the same 1600 x 1200 in square
// pixels, each of its pixels three rows tall and two or three columns wide,
// those in a pixel's middle its colour in the raw shot.
TEST_F(WindowScreenshots, AtFourThreeAreTheCaptureToolsAspectPictures) {
    captureFlight(folder_.string(), true);
    const Shots shots = takeShots((folder_ / "shots").string(), log_, ScreenshotSize::FourThree);
    const Shots raw = takeShots((folder_ / "raw").string(), log_, ScreenshotSize::Raw);
    ASSERT_TRUE(shots.text && shots.frame && raw.text) << logged();
    EXPECT_EQ(readBytes(*shots.frame), readBytes(path("frames/frame-000040.png")));

    using capture::reading::decodePng;
    const capture::reading::Png text = decodePng(readBytes(*shots.text));
    const capture::reading::Png rawText = decodePng(readBytes(*raw.text));
    ASSERT_TRUE(text.ok && rawText.ok);
    EXPECT_EQ(text.width, 1600);
    EXPECT_EQ(text.height, 1200);
    EXPECT_EQ(text.pixelsPerUnitX, text.pixelsPerUnitY);  // square, or not declared
    ASSERT_EQ(rawText.width, 720);
    long differing = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 720; ++x) {
            // The middle of text pixel (x, y): its area is x * 20/9 to
            // (x + 1) * 20/9 across and 3y to 3y + 3 down.
            const int column = (x * 40 + 20) / 18;
            for (int row = 3 * y; row < 3 * y + 3; ++row) {
                const auto at = [](const capture::reading::Png& png, int px, int py) {
                    return std::vector<std::uint8_t>(
                        png.pixels.begin() + (static_cast<long>(py) * png.width + px) * 3,
                        png.pixels.begin() + (static_cast<long>(py) * png.width + px) * 3 + 3);
                };
                differing += at(text, column, row) != at(rawText, x, y);
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace orvanth
