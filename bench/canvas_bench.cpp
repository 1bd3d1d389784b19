// Frame draws on a full-HD canvas in compare mode (comparison frame and current frame, both
// covering the canvas) next to their floor: a plain integer alpha blend of the same two layers
// over the same area, timed in the same iterations. Counter "ratio" is draw time / floor time.
// The first draw decodes both frames into a fresh canvas; the redraw after a blend-mode change
// takes them from the decoded-picture cache into the canvas of the draw before. Before timing,
// each is checked bit for bit against blendPixel applied pixel by pixel (the double-precision
// formula, exact to the stored channel).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "containers/img_file.h"
#include "io/byte_stream.h"
#include "render/canvas_composer.h"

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

// Two full-HD frames of random pixels and a compare-mode snapshot of them in `mode`.
struct CompareScene {
    std::vector<Argb> behind = bench::randomPixels(1);
    std::vector<Argb> front = bench::randomPixels(2);
    vantor::CanvasSnapshot snapshot;

    explicit CompareScene(vantor::BlendMode mode) {
        snapshot.width = kHdWidth;
        snapshot.height = kHdHeight;
        snapshot.frame = 0;
        snapshot.relativeDisplay = true;
        snapshot.compareDisplay = true;
        snapshot.blendMode = mode;
        snapshot.img = std::make_shared<const vantor::ImgFile>(oneFrameImg(front));
        snapshot.compareImg = std::make_shared<const vantor::ImgFile>(oneFrameImg(behind));
    }

    // True when `out` is blendPixel applied pixel by pixel: the faint comparison frame over the
    // background, the current frame over that.
    bool matchesFormula(const vantor::PixelMatrix& out) const {
        const vantor::BlendMode mode = snapshot.blendMode;
        if (out.width() != kHdWidth || out.height() != kHdHeight) return false;
        for (std::size_t i = 0; i < kHdPixels; ++i) {
            Argb faint = behind[i];
            if (faint.alpha > 127) faint.alpha = 79;
            const Argb expected = vantor::blendPixel(
                front[i], vantor::blendPixel(faint, vantor::kCanvasBackground, mode), mode);
            if (!(out.pixels()[i] == expected)) return false;
        }
        return true;
    }

    // The floor: the same two layers over the background with a plain integer alpha blend.
    void floorPass(std::vector<Argb>& canvas) const {
        std::fill(canvas.begin(), canvas.end(), vantor::kCanvasBackground);
        bench::integerOver(behind, canvas);
        bench::integerOver(front, canvas);
        benchmark::DoNotOptimize(canvas.data());
    }
};

// A first draw: both frames decoded, a fresh canvas.
void BM_CompareModeFirstDraw(benchmark::State& state) {
    const CompareScene scene(static_cast<vantor::BlendMode>(state.range(0)));
    vantor::PixelMatrix out;
    if (!vantor::composeCanvas(scene.snapshot, out) || !scene.matchesFormula(out)) {
        state.SkipWithError("the draw differs from blendPixel");
        return;
    }
    std::vector<Argb> floorCanvas(kHdPixels);
    bench::timeAgainstFloor(
        state, [&] { scene.floorPass(floorCanvas); },
        [&] {
            vantor::PixelMatrix picture;
            vantor::composeCanvas(scene.snapshot, picture);
            benchmark::DoNotOptimize(picture.pixels().data());
            return picture;
        });
}

// The redraw after a blend-mode change: the decoded pictures come from the cache and the canvas
// of the previous draw is reused, so only the background fill and the two blends are left.
void BM_CompareModeRedraw(benchmark::State& state) {
    const auto mode = static_cast<vantor::BlendMode>(state.range(0));
    CompareScene scene(mode);
    vantor::DecodedFrameCache cache;
    scene.snapshot.imgRef = cache.current(1);
    scene.snapshot.compareRef = cache.current(2);
    vantor::CanvasSnapshot before = scene.snapshot;
    before.blendMode = (mode + 1) % 17;
    vantor::PixelMatrix canvas;
    vantor::composeCanvas(before, canvas, &cache);
    if (!vantor::composeCanvas(scene.snapshot, canvas, &cache) || !scene.matchesFormula(canvas)) {
        state.SkipWithError("the redraw differs from blendPixel");
        return;
    }
    std::vector<Argb> floorCanvas(kHdPixels);
    bench::timeAgainstFloor(
        state, [&] { scene.floorPass(floorCanvas); },
        [&] {
            vantor::composeCanvas(scene.snapshot, canvas, &cache);
            benchmark::DoNotOptimize(canvas.pixels().data());
        });
}

// 0 lay, 11 soft light, 16 difference.
BENCHMARK(BM_CompareModeFirstDraw)
    ->Arg(0)
    ->Arg(11)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareModeRedraw)
    ->Arg(0)
    ->Arg(11)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
