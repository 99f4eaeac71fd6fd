// The window's scaling on the processor, per picture: nearest pixels against
// sharp pixels, for the graphics screen into the first window and into a
// full-HD screen, and the text screen into the first window.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "picture/NearestScaler.h"
#include "picture/SharpScaler.h"

namespace {

using orvanth::PixelSize;

template <typename Scaler>
void scalePicture(benchmark::State& state) {
    const PixelSize source{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    const PixelSize target{static_cast<int>(state.range(2)), static_cast<int>(state.range(3))};
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(source.width * source.height));
    for (std::size_t i = 0; i < picture.size(); ++i) {
        picture[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    }
    std::vector<std::uint32_t> out(static_cast<std::size_t>(target.width * target.height));
    Scaler scaler;
    for (auto _ : state) {
        scaler.scale(picture, source, out.data(), target, target.width);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * target.width * target.height);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({320, 200, 960, 720})->Args({320, 200, 1440, 1080})->Args({720, 400, 960, 720});
}

BENCHMARK(scalePicture<orvanth::NearestScaler>)->Apply(sizes);
BENCHMARK(scalePicture<orvanth::SharpScaler>)->Apply(sizes);

}  // namespace
