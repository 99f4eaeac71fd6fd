// What presenting a frame costs the window on the processor, the frame's own
// work left out: finding what changed, converting it and scaling it into the
// window's framebuffer, for the flight the window is measured with (the
// craft standing, and turning after three presses of the right arrow), in
// the first window and in a large one. Counters per frame: the rectangles
// handed to the display, the picture pixels they hold, the window pixels
// scaled, and the picture pixels that really changed. The crt look's
// scaler beside the sharp one, in the large window, where it draws.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "hosts/headless/HeadlessHost.h"
#include "pc/Framebuffer.h"
#include "pc/ScreenRenderer.h"
#include "pc/ScreenView.h"
#include "picture/CrtScaler.h"
#include "picture/PictureFit.h"
#include "picture/SharpScaler.h"
#include "platform/ScanCodes.h"

namespace {

using orvanth::HeadlessHost;
using orvanth::PixelRect;
using orvanth::PixelSize;
using orvanth::ScreenRenderer;
using orvanth::ScreenView;

// Frames recorded of each flight: the turning one repeats after 120.
constexpr int FRAMES = 360;

// The video memory after each frame of the flight.
std::vector<std::vector<std::uint8_t>> recordFlight(int rightPresses) {
    HeadlessHost host;
    host.next();
    host.pushCharacter(' ');
    std::vector<std::vector<std::uint8_t>> frames;
    for (int frame = 1; frame <= 60 + FRAMES; ++frame) {
        host.next();
        if (frame == 1) {
            for (int i = 0; i < rightPresses; ++i) {
                host.pushExtended(orvanth::SCAN_RIGHT);
            }
        }
        if (frame > 60) {  // the turn well begun
            const std::uint8_t* screen = ScreenView::of(host.pc()).framebuffer;
            frames.emplace_back(screen, screen + orvanth::Framebuffer::SIZE);
        }
    }
    return frames;
}

template <typename Scaler>
void presentWith(benchmark::State& state, int rightPresses) {
    const PixelSize window{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    const std::vector<std::vector<std::uint8_t>> frames = recordFlight(rightPresses);
    HeadlessHost host;  // for a palette and a screen in the graphics mode
    host.next();
    host.pushCharacter(' ');
    host.next();
    ScreenView view = ScreenView::of(host.pc());

    ScreenRenderer renderer;
    Scaler scaler;
    std::vector<std::uint32_t> target(static_cast<std::size_t>(window.width) * window.height);
    const PixelSize picture{ScreenRenderer::GRAPHICS_WIDTH, ScreenRenderer::GRAPHICS_HEIGHT};
    const PixelRect area =
        orvanth::PictureFit::pictureArea(orvanth::PictureScaling::Sharp, window, picture);
    std::uint32_t* origin =
        target.data() + static_cast<std::ptrdiff_t>(area.y) * window.width + area.x;
    std::vector<std::uint8_t> shown(orvanth::Framebuffer::SIZE);
    std::memcpy(shown.data(), frames.back().data(), shown.size());
    view.framebuffer = shown.data();
    renderer.render(view, 0);

    // How many pixels each frame changes from the one before it.
    std::vector<std::int64_t> changedCounts(frames.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const std::vector<std::uint8_t>& before = frames[(f + frames.size() - 1) % frames.size()];
        for (std::size_t i = 0; i < before.size(); ++i) {
            changedCounts[f] += before[i] != frames[f][i] ? 1 : 0;
        }
    }
    std::int64_t presented = 0;
    std::int64_t rects = 0;
    std::int64_t rectPixels = 0;
    std::int64_t windowPixels = 0;
    std::int64_t changedPixels = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t>& frame = frames[next];
        changedPixels += changedCounts[next];
        next = (next + 1) % frames.size();
        std::memcpy(shown.data(), frame.data(), shown.size());
        if (!renderer.render(view, 0)) {
            continue;
        }
        ++presented;
        for (const orvanth::PictureRect& part : renderer.changes().rects()) {
            const PixelSize areaSize{area.width, area.height};
            const PixelRect changed = scaler.reachOf(part, picture, areaSize);
            scaler.scalePart(renderer.pixels(), picture, origin, areaSize, window.width, changed);
            ++rects;
            rectPixels += static_cast<std::int64_t>(part.width) * part.height;
            windowPixels += static_cast<std::int64_t>(changed.width) * changed.height;
        }
        benchmark::DoNotOptimize(target.data());
    }
    const auto perFrame = [&](std::int64_t n) {
        return benchmark::Counter(static_cast<double>(n) / static_cast<double>(state.iterations()));
    };
    state.counters["presented"] = perFrame(presented);
    state.counters["rects"] = perFrame(rects);
    state.counters["rect_px"] = perFrame(rectPixels);
    state.counters["window_px"] = perFrame(windowPixels);
    state.counters["changed_px"] = perFrame(changedPixels);
}

void sizes(benchmark::internal::Benchmark* b) { b->Args({960, 720})->Args({1920, 1440}); }

void presentFrames(benchmark::State& state, int rightPresses) {
    presentWith<orvanth::SharpScaler>(state, rightPresses);
}

void presentCrtFrames(benchmark::State& state, int rightPresses) {
    presentWith<orvanth::CrtScaler>(state, rightPresses);
}

BENCHMARK_CAPTURE(presentFrames, standing, 0)->Apply(sizes);
BENCHMARK_CAPTURE(presentFrames, turning, 3)->Apply(sizes);
BENCHMARK_CAPTURE(presentCrtFrames, turning, 3)->Args({1920, 1440});

}  // namespace
