// A frame draw on a full-HD canvas in compare mode (comparison frame and current frame, both
// covering the canvas) next to its floor: a plain integer alpha blend of the same two layers
// over the same area, timed in the same iterations. Counter "ratio" is draw time / floor time.
// Before timing, the draw is checked bit for bit against blendPixel applied pixel by pixel (the
// double-precision formula, exact to the stored channel).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench_support.h"
#include "containers/byte_stream.h"
#include "containers/img_file.h"
#include "ui/canvas/canvas_composer.h"

namespace {

namespace bench = vantor::bench;
using bench::kHdHeight;
using bench::kHdPixels;
using bench::kHdWidth;
using vantor::Argb;

// A version-2 IMG of one uncompressed ARGB8888 frame at base point (0, 0).
vantor::ImgFile oneFrameImg(const std::vector<Argb>& pixels) {
    std::vector<std::uint8_t> data;
    data.reserve(kHdPixels * 4);
    for (Argb p : pixels)
        data.insert(data.end(), {p.blue, p.green, p.red, p.alpha});
    bench::ImgWriter writer(2);
    writer.plainFrame(kHdWidth, kHdHeight, vantor::kCompressionNone, data);
    return writer.load();
}

void BM_CompareModeFrameDraw(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const std::vector<Argb> behind = bench::randomPixels(1);
    const std::vector<Argb> front = bench::randomPixels(2);
    vantor::CanvasSnapshot s;
    s.width = kHdWidth;
    s.height = kHdHeight;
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
    for (std::size_t i = 0; i < kHdPixels; ++i) {
        Argb faint = behind[i];
        if (faint.alpha > 127) faint.alpha = 79;
        const Argb expected = vantor::blendPixel(
            front[i], vantor::blendPixel(faint, vantor::kCanvasBackground, mode), mode);
        if (!(out.pixels()[i] == expected)) {
            state.SkipWithError("the draw differs from blendPixel");
            return;
        }
    }

    std::vector<Argb> floorCanvas(kHdPixels, vantor::kCanvasBackground);
    bench::timeAgainstFloor(
        state,
        [&] {
            std::fill(floorCanvas.begin(), floorCanvas.end(), vantor::kCanvasBackground);
            bench::integerOver(behind, floorCanvas);
            bench::integerOver(front, floorCanvas);
            benchmark::DoNotOptimize(floorCanvas.data());
        },
        [&] {
            vantor::PixelMatrix picture;
            vantor::composeCanvas(s, picture);
            benchmark::DoNotOptimize(picture.pixels().data());
            return picture;
        });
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
