// Presenting only what changed leaves nothing stale: a picture built from
// the changed regions alone, as a window builds it, equals a full render of
// the screen after every picture taken, through flights (turning, flying off
// the screen and back, the readout changing), palette loads, mode changes,
// blinking and the farewell.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessHost.h"
#include "pc/ChangedRegions.h"
#include "pc/DisplayClock.h"
#include "pc/ScreenRenderer.h"
#include "pc/ScreenView.h"
#include "platform/ScanCodes.h"

namespace {

using orvanth::ChangedRegions;
using orvanth::DisplayClock;
using orvanth::EmulatedPc;
using orvanth::HeadlessHost;
using orvanth::PictureRect;
using orvanth::ScreenRenderer;
using orvanth::ScreenView;
using orvanth::VideoMode;

constexpr std::uint32_t NEVER_PRESENTED = 0xDEADBEEF;
// The frame-rate readout's row of characters at the top of the screen.
constexpr int READOUT_ROWS = 8;

// The window's side: a copy of the picture that takes only the changed
// regions of each new picture, and starts afresh (unpainted) when the size
// changes, as a window's texture or framebuffer would.
class PresentedPicture {
public:
    void take(const ScreenRenderer& renderer) {
        const ScreenRenderer::Size size = renderer.size();
        if (!(size == size_)) {
            size_ = size;
            pixels_.assign(static_cast<std::size_t>(size.width) * size.height, NEVER_PRESENTED);
            ASSERT_TRUE(renderer.changes().whole()) << "a new size must be presented whole";
        }
        ASSERT_FALSE(renderer.changes().empty());
        ASSERT_LE(renderer.changes().rects().size(), std::size_t{ChangedRegions::CAPACITY});
        for (const PictureRect& r : renderer.changes().rects()) {
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= size.width &&
                        r.bottom() <= size.height && !r.empty())
                << r.x << "," << r.y << " " << r.width << "x" << r.height;
            for (int y = r.y; y < r.bottom(); ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * size.width;
                for (int x = r.x; x < r.right(); ++x) {
                    pixels_[row + x] = renderer.pixels()[row + x];
                }
            }
        }
    }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

private:
    ScreenRenderer::Size size_;
    std::vector<std::uint32_t> pixels_;
};

// The screen drawn from scratch, as it is at `nanoseconds`.
std::vector<std::uint32_t> fullRender(const EmulatedPc& pc, std::uint64_t nanoseconds) {
    const ScreenView view = ScreenView::of(pc);
    const ScreenRenderer::Size size = ScreenRenderer::sizeOf(view.mode);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size.width) * size.height);
    if (view.mode == VideoMode::Graphics320x200) {
        ScreenRenderer::drawGraphics(view.framebuffer, *view.palette, out);
    } else {
        ScreenRenderer::drawText(view.textCells, view.cursorRow, view.cursorColumn,
                                 ScreenRenderer::cursorShownAt(nanoseconds),
                                 ScreenRenderer::blinkingTextShownAt(nanoseconds), out);
    }
    return out;
}

// Where the two first differ, for the failure message.
std::string firstDifference(const std::vector<std::uint32_t>& a,
                            const std::vector<std::uint32_t>& b, int width) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) {
            return "pixel (" + std::to_string(i % width) + ", " + std::to_string(i / width) + ")";
        }
    }
    return a.size() == b.size() ? "none" : "sizes differ";
}

// Something done to the PC between two frames: a key for the program, or a
// service called behind its back.
using Action = std::function<void(HeadlessHost&)>;

Action key(std::uint8_t ascii) {
    return [ascii](HeadlessHost& host) { host.pushCharacter(ascii); };
}
Action extended(std::uint8_t scanCode) {
    return [scanCode](HeadlessHost& host) { host.pushExtended(scanCode); };
}

struct Step {
    int frame;  // done after this frame is drawn (0: at the prompt)
    Action action;
};

struct Flight {
    const char* name;
    int frames;  // then Q, and the farewell
    std::vector<Step> steps;
    friend void PrintTo(const Flight& flight, std::ostream* out) { *out << flight.name; }
};

class PresentedRegions : public testing::TestWithParam<Flight> {
protected:
    HeadlessHost host;
    ScreenRenderer renderer;
    PresentedPicture presented;
    int partialPictures = 0;
    int readoutPictures = 0;  // pictures in the graphics mode that change the readout's row

    // Takes the picture as a host does at `nanoseconds` and checks it.
    void takeAndCheck(std::uint64_t nanoseconds, const std::string& when) {
        if (renderer.render(ScreenView::of(host.pc()), nanoseconds)) {
            partialPictures += renderer.changes().whole() ? 0 : 1;
            if (host.pc().mode() == VideoMode::Graphics320x200 && !renderer.changes().whole()) {
                for (const PictureRect& r : renderer.changes().rects()) {
                    if (r.y < READOUT_ROWS) {
                        ++readoutPictures;
                        break;
                    }
                }
            }
            presented.take(renderer);
            if (HasFatalFailure()) {
                FAIL() << when;
            }
        }
        const std::vector<std::uint32_t> expected = fullRender(host.pc(), nanoseconds);
        const int width = ScreenRenderer::sizeOf(host.pc().mode()).width;
        ASSERT_TRUE(presented.pixels() == expected)
            << when << ": first stale " << firstDifference(presented.pixels(), expected, width);
    }

    // Several turns of the cursor's blink, as a host at a prompt shows them.
    void blinkFor(int turns, const std::string& when) {
        std::uint64_t t = host.pc().time();
        for (int i = 0; i < turns; ++i) {
            t = ScreenRenderer::nextBlinkAfter(t);
            takeAndCheck(t, when + ", blink " + std::to_string(i));
            if (HasFatalFailure()) {
                return;
            }
        }
    }
};

TEST_P(PresentedRegions, MatchFullRenderAfterEveryPicture) {
    const Flight& flight = GetParam();
    ASSERT_EQ(host.next(), HeadlessHost::Event::StartPrompt);
    takeAndCheck(0, "start-up screen");
    blinkFor(4, "prompt");
    if (HasFatalFailure()) {
        return;
    }
    std::size_t next = 0;
    const auto runSteps = [&](int frame) {
        for (; next < flight.steps.size() && flight.steps[next].frame == frame; ++next) {
            flight.steps[next].action(host);
        }
    };
    runSteps(0);
    host.pushCharacter(' ');
    for (int frame = 1; frame <= flight.frames; ++frame) {
        ASSERT_EQ(host.next(), HeadlessHost::Event::FrameDrawn);
        runSteps(frame);
        takeAndCheck(host.pc().time(), "frame " + std::to_string(frame));
        if (HasFatalFailure()) {
            return;
        }
    }
    host.pushCharacter('q');
    ASSERT_EQ(host.next(), HeadlessHost::Event::Ended);
    takeAndCheck(host.pc().time(), "farewell");
    blinkFor(3, "farewell");
    // The check is worth something only where parts were presented alone,
    // the readout among them (its figure is worked out again every 20
    // frames).
    EXPECT_GT(partialPictures, 0);
    EXPECT_GT(readoutPictures, 0) << "the readout never changed";
}

void print(HeadlessHost& host, const char* text) { host.pc().platform().printLine(text); }

const Flight FLIGHTS[] = {
    {"Standing", 60, {}},
    {"Turning",
     400,
     {{0, extended(orvanth::SCAN_RIGHT)},
      {0, extended(orvanth::SCAN_RIGHT)},
      {30, extended(orvanth::SCAN_UP)},
      {200, key('C')}}},
    {"FliesOffTheScreenAndBack",
     500,
     {{0, key('F')},
      {0, key('F')},
      {0, key('F')},
      {150, key('B')},
      {151, key('B')},
      {152, key('B')},
      {153, key('B')},
      {154, key('B')},
      {155, key('B')},
      {300, key('S')}}},
    {"DriftsBeyondSightAndBack",
     400,
     {{0, key('+')},
      {0, key('+')},
      {0, key('+')},
      {0, key('6')},
      {120, key('-')},
      {121, key('-')},
      {122, key('-')},
      {123, key('-')},
      {124, key('-')},
      {125, key('-')},
      {126, key('4')},
      {127, key('4')},
      {200, key('5')},
      {210, key('A')}}},
    {"PaletteLoadsMidFlight",
     120,
     {{0, extended(orvanth::SCAN_RIGHT)},
      {20,
       [](HeadlessHost& host) {
           for (int i = 1; i < 64; ++i) {
               host.pc().platform().writePaletteEntry(static_cast<std::uint8_t>(i), 0,
                                                      static_cast<std::uint8_t>(i), 0);
           }
       }},
      {40, [](HeadlessHost& host) { host.pc().platform().writePaletteEntry(0, 10, 10, 30); }},
      {41, [](HeadlessHost& host) { host.pc().platform().writePaletteEntry(0, 0, 0, 0); }}}},
    {"ModeChangesMidFlight",
     120,
     {{0, extended(orvanth::SCAN_LEFT)},
      {30,
       [](HeadlessHost& host) {
           host.pc().platform().enterTextMode();
           print(host, "A text screen in the middle of the flight");
       }},
      {31,
       [](HeadlessHost& host) {
           host.pc().platform().locate(10, 70);
           host.pc().platform().print("wraps over the line end");
       }},
      {32, [](HeadlessHost& host) { host.pc().platform().print("\x0c"); }},
      {40, [](HeadlessHost& host) { host.pc().platform().enterGraphicsMode(); }},
      {60,
       [](HeadlessHost& host) {
           for (int i = 0; i < 30; ++i) {
               print(host, "scrolls the graphics screen");
           }
       }}}},
};

INSTANTIATE_TEST_SUITE_P(Flights, PresentedRegions, testing::ValuesIn(FLIGHTS),
                         [](const testing::TestParamInfo<Flight>& flight) {
                             return std::string(flight.param.name);
                         });

}  // namespace
