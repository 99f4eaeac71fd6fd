// The two programs write the same picture files for the same screen: the
// window's Print Screen and the capture tool, byte for byte.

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
#include "support/ScreenshotLog.h"

namespace orvanth {
namespace {

using WindowScreenshots = ScreenshotLog;

// Frame 40 of a flight started with Space, in both tools: the window's shot
// is the capture tool's frame file, byte for byte; so is the start-up screen.
TEST_F(WindowScreenshots, AreTheCaptureToolsPicturesByteForByte) {
    capture::CaptureOptions options;
    options.pngFolder = (folder_ / "frames").string();
    options.textPngPath = (folder_ / "text.png").string();
    options.frames = 40;
    capture::captureFlight(options, nullptr, stderr, false);

    HeadlessHost host;
    ASSERT_EQ(host.next(), HeadlessHost::Event::StartPrompt);
    Screenshots shots((folder_ / "shots").string(), log_);
    const std::optional<std::string> textShot = shots.take(host.pc(), host.pc().time());
    host.pushCharacter(' ');
    while (host.frameNumber() < 40) {
        host.next();
    }
    const std::optional<std::string> frameShot = shots.take(host.pc(), host.pc().time());
    ASSERT_TRUE(textShot && frameShot) << logged();
    EXPECT_EQ(readBytes(*textShot), readBytes(path("text-start.png")));
    EXPECT_EQ(readBytes(*frameShot), readBytes(path("frames/frame-000040.png")));
    EXPECT_EQ(std::filesystem::path(*textShot).filename(), "orvanth-0001.png");
    EXPECT_EQ(std::filesystem::path(*frameShot).filename(), "orvanth-0002.png");
    EXPECT_EQ(logged(),
              "orvanth: screenshot " + *textShot + "\norvanth: screenshot " + *frameShot + "\n");
}

}  // namespace
}  // namespace orvanth
