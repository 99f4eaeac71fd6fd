// The terminal's pictures of a turning craft, timed for each way of showing
// them and each common terminal size: the time and the bytes a picture
// takes, and nothing allocated while the craft flies.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/terminal/KittyPainter.h"
#include "hosts/terminal/SixelPainter.h"
#include "hosts/terminal/SymbolPainter.h"
#include "hosts/terminal/TerminalScreen.h"
#include "platform/ScanCodes.h"

namespace orvanth::bench {

namespace {

// The pictures of a craft turning as the terminal measurement turns it
// (right, right, up), taken once from the headless host.
constexpr int PICTURES = 280;

struct TurningPictures {
    std::vector<std::array<std::uint8_t, Framebuffer::SIZE>> frames;
    std::array<PaletteEntry, 256> palette{};

    TurningPictures() {
        HeadlessHost host;
        host.next();  // the start-up prompt
        host.pushCharacter('\r');
        host.next();
        host.pushExtended(SCAN_RIGHT);
        host.pushExtended(SCAN_RIGHT);
        host.pushExtended(SCAN_UP);
        frames.resize(PICTURES);
        for (auto& frame : frames) {
            host.next();
            const ScreenView view = ScreenView::of(host.pc());
            std::copy(view.framebuffer, view.framebuffer + Framebuffer::SIZE, frame.begin());
            palette = *view.palette;
        }
    }
};

const TurningPictures& turningPictures() {
    static const TurningPictures pictures;
    return pictures;
}

enum class Kind { Kitty, Sixel, Symbols24, Symbols256 };

std::unique_ptr<PicturePainter> painterOf(Kind kind) {
    switch (kind) {
        case Kind::Kitty:
            return std::make_unique<KittyPainter>();
        case Kind::Sixel:
            return std::make_unique<SixelPainter>();
        case Kind::Symbols24:
            return std::make_unique<SymbolPainter>(SymbolPainter::Colours::TrueColour);
        case Kind::Symbols256:
            break;
    }
    return std::make_unique<SymbolPainter>(SymbolPainter::Colours::Palette256);
}

// Counters: bytes a picture; allocations in the timed loop (after one pass
// over the pictures, which sizes the output once).
void terminalPictures(benchmark::State& state, Kind kind, int columns, int rows) {
    const TurningPictures& pictures = turningPictures();
    TerminalScreen screen(painterOf(kind), kind != Kind::Symbols256);
    screen.resize(columns, rows, 10, 20);
    ScreenView view;
    view.mode = VideoMode::Graphics320x200;
    view.palette = &pictures.palette;
    std::string out;
    std::size_t at = 0;
    auto paintNext = [&] {
        view.framebuffer = pictures.frames[at].data();
        at = (at + 1) % pictures.frames.size();
        out.clear();
        screen.update(view, out);
    };
    for (std::size_t i = 0; i < pictures.frames.size(); ++i) {
        paintNext();
    }
    double bytes = 0;
    const std::int64_t allocationsBefore = allocationCount();
    for (auto _ : state) {
        paintNext();
        bytes += static_cast<double>(out.size());
        benchmark::DoNotOptimize(out.data());
    }
    const std::int64_t allocated = allocationCount() - allocationsBefore;
    state.counters["allocs"] = static_cast<double>(allocated);
    state.counters["bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
    if (allocated != 0) {
        reportAllocationInFrameLoop();
        state.SkipWithError("the terminal's pictures allocated");
    }
}

BENCHMARK_CAPTURE(terminalPictures, kitty_80x25, Kind::Kitty, 80, 25);
BENCHMARK_CAPTURE(terminalPictures, sixel_80x25, Kind::Sixel, 80, 25);
BENCHMARK_CAPTURE(terminalPictures, symbols_24_bit_80x25, Kind::Symbols24, 80, 25);
BENCHMARK_CAPTURE(terminalPictures, symbols_256_80x25, Kind::Symbols256, 80, 25);
BENCHMARK_CAPTURE(terminalPictures, symbols_24_bit_160x50, Kind::Symbols24, 160, 50);
BENCHMARK_CAPTURE(terminalPictures, symbols_256_160x50, Kind::Symbols256, 160, 50);

}  // namespace

}  // namespace orvanth::bench
