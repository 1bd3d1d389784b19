// A frame draw on a full-HD canvas in compare mode (comparison frame and current frame, both
// covering the canvas) next to its floor: a plain integer alpha blend of the same two layers
// over the same area, timed in the same iterations. Counter "ratio" is draw time / floor time.
// Before timing, the draw is checked bit for bit against blendPixel applied pixel by pixel (the
// double-precision formula, exact to the stored channel).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "containers/byte_stream.h"
#include "containers/img_file.h"
#include "ui/canvas/canvas_composer.h"

namespace {

using vantor::Argb;

constexpr std::uint32_t kWidth = 1920;
constexpr std::uint32_t kHeight = 1080;
constexpr std::size_t kPixels = std::size_t{kWidth} * kHeight;

std::vector<Argb> randomPixels(std::uint32_t seed) {
    std::vector<Argb> pixels(kPixels);
    for (Argb& p : pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = Argb(static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                 static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed));
    }
    return pixels;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A version-2 IMG of one uncompressed ARGB8888 frame at base point (0, 0).
vantor::ImgFile oneFrameImg(const std::vector<Argb>& pixels) {
    std::vector<std::uint8_t> b;
    const char magic[] = "Neople Img File";
    b.insert(b.end(), magic, magic + sizeof magic);
    put32(b, 36);  // index size
    put32(b, 0);
    put32(b, 2);  // version
    put32(b, 1);  // frames
    for (std::uint32_t v : {16u, 5u, kWidth, kHeight, static_cast<std::uint32_t>(kPixels * 4), 0u,
                            0u, kWidth, kHeight})
        put32(b, v);
    for (Argb p : pixels) {
        b.push_back(p.blue);
        b.push_back(p.green);
        b.push_back(p.red);
        b.push_back(p.alpha);
    }
    vantor::ImgFile img;
    vantor::loadImg(vantor::ByteStream::fromBytes(b), img);
    return img;
}

void integerOver(const std::vector<Argb>& top, std::vector<Argb>& canvas) {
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

void BM_CompareModeFrameDraw(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int mode = static_cast<int>(state.range(0));
    const std::vector<Argb> behind = randomPixels(1);
    const std::vector<Argb> front = randomPixels(2);
    vantor::CanvasSnapshot s;
    s.width = kWidth;
    s.height = kHeight;
    s.frame = 0;
    s.relativeDisplay = true;
    s.compareDisplay = true;
    s.blendMode = mode;
    s.img = oneFrameImg(front);
    s.compareImg = oneFrameImg(behind);

    vantor::PixelMatrix out;
    if (!vantor::composeCanvas(s, out)) {
        state.SkipWithError("nothing drawn");
        return;
    }
    for (std::size_t i = 0; i < kPixels; ++i) {
        Argb faint = behind[i];
        if (faint.alpha > 127) faint.alpha = 79;
        const Argb expected = vantor::blendPixel(
            front[i], vantor::blendPixel(faint, vantor::kCanvasBackground, mode), mode);
        if (!(out.pixels()[i] == expected)) {
            state.SkipWithError("the draw differs from blendPixel");
            return;
        }
    }

    std::vector<Argb> floorCanvas(kPixels, vantor::kCanvasBackground);
    double floorSeconds = 0;
    double drawSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::fill(floorCanvas.begin(), floorCanvas.end(), vantor::kCanvasBackground);
        integerOver(behind, floorCanvas);
        integerOver(front, floorCanvas);
        benchmark::DoNotOptimize(floorCanvas.data());
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        vantor::PixelMatrix picture;
        vantor::composeCanvas(s, picture);
        benchmark::DoNotOptimize(picture.pixels().data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double draw = std::chrono::duration<double>(t2 - t1).count();
        floorSeconds += std::chrono::duration<double>(t1 - t0).count();
        drawSeconds += draw;
        state.SetIterationTime(draw);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorSeconds / n * 1e3;
    state.counters["ratio"] = drawSeconds / floorSeconds;
}

// 0 lay, 11 soft light, 16 difference.
BENCHMARK(BM_CompareModeFrameDraw)
    ->Arg(0)
    ->Arg(11)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
