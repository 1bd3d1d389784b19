// Composition of a full-HD canvas with blendPixel / blendRow, each next to the floor: a plain
// integer alpha blend of the same pixels, timed in the same iterations. Counter "ratio" is
// blend time / floor time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <vector>

#include "bench_support.h"
#include "pixels/blend_mode.h"

namespace {

namespace bench = vantor::bench;
using vantor::Argb;
using vantor::BlendMode;

constexpr std::size_t kWidth = bench::kHdWidth;
constexpr std::size_t kHeight = bench::kHdHeight;
constexpr std::size_t kPixels = bench::kHdPixels;

void blendEachPixel(const std::vector<Argb>& top, std::vector<Argb>& canvas, BlendMode mode) {
    for (std::size_t i = 0; i < kPixels; ++i)
        canvas[i] = vantor::blendPixel(top[i], canvas[i], mode);
}

void blendEachRow(const std::vector<Argb>& top, std::vector<Argb>& canvas, BlendMode mode) {
    for (std::size_t row = 0; row < kHeight; ++row) {
        vantor::blendRow(std::span(top).subspan(row * kWidth, kWidth),
                         std::span(canvas).subspan(row * kWidth, kWidth), mode);
    }
}

template <typename Pass>
void runAgainstFloor(benchmark::State& state, Pass pass) {
    const std::vector<Argb> top = bench::randomPixels(1);
    // Both canvases are blended in place over and over; the cost does not depend on the values.
    std::vector<Argb> floorCanvas = bench::randomPixels(2);
    std::vector<Argb> canvas = floorCanvas;
    const auto mode = static_cast<BlendMode>(state.range(0));
    pass(top, canvas, mode);  // builds the mode's table outside the timing

    bench::timeAgainstFloor(
        state,
        [&] {
            bench::integerOver(top, floorCanvas);
            benchmark::DoNotOptimize(floorCanvas.data());
        },
        [&] {
            pass(top, canvas, mode);
            benchmark::DoNotOptimize(canvas.data());
        });
    const auto n = static_cast<double>(state.iterations());
    state.counters["Mpix/s"] =
        benchmark::Counter(static_cast<double>(kPixels) * n, benchmark::Counter::kIsRate);
}

void BM_BlendPixel(benchmark::State& state) {
    runAgainstFloor(state, blendEachPixel);
}
void BM_BlendRow(benchmark::State& state) {
    runAgainstFloor(state, blendEachRow);
}

// 0 lay, 2 multiply, 11 soft light, 16 difference.
void blendModes(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(2)->Arg(11)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_BlendPixel)->Apply(blendModes);
BENCHMARK(BM_BlendRow)->Apply(blendModes);

}  // namespace

BENCHMARK_MAIN();
