// One line clipped and drawn through the platform's pixel writer, from
// a few pixels to a line whose ends lie tens of thousands of pixels away.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "pc/EmulatedPc.h"
#include "render/LineDrawer.h"

namespace orvanth::bench {

namespace {

struct LineCase {
    std::int32_t x1, y1, x2, y2;
};

// Five pixels, all on the screen.
constexpr LineCase SHORT_LINE{100, 100, 104, 101};
// Corner to corner, 320 pixels, no clipping.
constexpr LineCase LONG_LINE{0, 0, 319, 199};
// Through the centre from ends about 47000 pixels away: both ends clipped.
constexpr LineCase FAR_CROSSING{-39840, -24900, 40160, 25100};
// Ends far off on opposite sides, the line passing by the screen: clipped
// until it is found to miss.
constexpr LineCase FAR_MISSING{-30000, 500, 500, -30000};
// Both ends far to the right: rejected at once.
constexpr LineCase FAR_REJECTED{40000, 5, 50000, 100};

void drawOneLine(benchmark::State& state, const LineCase& line) {
    auto pc = std::make_unique<EmulatedPc>();
    Platform& platform = pc->platform();
    platform.enterGraphicsMode();
    const Platform::PixelWriter screen = platform.pixelWriter();
    std::uint8_t colour = 1;
    for (auto _ : state) {
        drawLine(screen, line.x1, line.y1, line.x2, line.y2, colour);
        colour = static_cast<std::uint8_t>(colour % 63 + 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(drawOneLine, short_5px, SHORT_LINE);
BENCHMARK_CAPTURE(drawOneLine, long_320px, LONG_LINE);
BENCHMARK_CAPTURE(drawOneLine, far_crossing, FAR_CROSSING);
BENCHMARK_CAPTURE(drawOneLine, far_missing, FAR_MISSING);
BENCHMARK_CAPTURE(drawOneLine, far_rejected, FAR_REJECTED);

}  // namespace

}  // namespace orvanth::bench
