// Composition of a full-HD canvas with blendPixel / blendRow, each next to the floor: a plain
// integer alpha blend of the same pixels, timed in the same iterations. Counter "ratio" is
// blend time / floor time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "pixels/blend_mode.h"

namespace {

using vantor::Argb;
using vantor::BlendMode;

constexpr std::size_t kWidth = 1920;
constexpr std::size_t kHeight = 1080;
constexpr std::size_t kPixels = kWidth * kHeight;

// Random channels and alphas: every alpha occurs, the worst case for compositing.
std::vector<Argb> randomPixels(std::uint32_t seed) {
    std::vector<Argb> pixels(kPixels);
    for (Argb& p : pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = Argb(static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                 static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed));
    }
    return pixels;
}

// The floor: the usual 8-bit "over" with one division by 255 per channel, written so that the
// compiler vectorizes it.
void integerOver(const std::vector<Argb>& top, std::vector<Argb>& canvas, BlendMode) {
    const Argb* t = top.data();
    Argb* c = canvas.data();
    for (std::size_t i = 0; i < kPixels; ++i) {
        const std::uint32_t a = t[i].alpha;
        const std::uint32_t na = 255 - a;
        c[i].alpha = static_cast<std::uint8_t>(a + c[i].alpha * na / 255);
        c[i].red = static_cast<std::uint8_t>((t[i].red * a + c[i].red * na) / 255);
        c[i].green = static_cast<std::uint8_t>((t[i].green * a + c[i].green * na) / 255);
        c[i].blue = static_cast<std::uint8_t>((t[i].blue * a + c[i].blue * na) / 255);
    }
}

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
    using Clock = std::chrono::steady_clock;
    const std::vector<Argb> top = randomPixels(1);
    // Both canvases are blended in place over and over; the cost does not depend on the values.
    std::vector<Argb> floorCanvas = randomPixels(2);
    std::vector<Argb> canvas = floorCanvas;
    const auto mode = static_cast<BlendMode>(state.range(0));
    pass(top, canvas, mode);  // builds the mode's table outside the timing

    double floorSeconds = 0;
    double blendSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        integerOver(top, floorCanvas, mode);
        benchmark::DoNotOptimize(floorCanvas.data());
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        pass(top, canvas, mode);
        benchmark::DoNotOptimize(canvas.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double blend = std::chrono::duration<double>(t2 - t1).count();
        floorSeconds += std::chrono::duration<double>(t1 - t0).count();
        blendSeconds += blend;
        state.SetIterationTime(blend);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorSeconds / n * 1e3;
    state.counters["ratio"] = blendSeconds / floorSeconds;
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
BENCHMARK(BM_BlendPixel)
    ->Arg(0)
    ->Arg(2)
    ->Arg(11)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlendRow)
    ->Arg(0)
    ->Arg(2)
    ->Arg(11)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
