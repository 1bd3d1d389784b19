// The fitting room's preview draw: 9 parts with 30 layers of 200 × 200 sprite frames (zlib
// ARGB8888), looked up in their part archives, read, decoded and blended bottom-up onto the canvas,
// next to its floor: decoding the same 30 frames alone, one after the other on one core, timed
// in the same iterations. Counter "ratio" is draw time / floor time, "cpu_ratio" the same in
// processor time. The draw runs on 1 and on 2 threads, as a first draw (every IMG read from its
// archive) and as a redraw (the IMGs of the draw before taken again, as a frame step does).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "avatar/avatar_catalog.h"
#include "avatar/avatar_compose.h"
#include "bench_support.h"
#include "containers/frame_access.h"
#include "containers/npk_pack.h"

namespace {

namespace bench = vantor::bench;

constexpr std::uint32_t kSide = 200;

// The layers of each part: 29 lettered layers over parts 1..8, and the skin.
const std::array<const char*, vantor::kAvatarPartCount> kLetters = {
    "abcd", "abcd", "abc", "abcd", "abcd", "abd", "abc", "abch", ""};

struct Scene {
    vantor::AvatarChoice choice;
    std::vector<vantor::ImgFile> imgs;  // the 30 layer IMGs, for the floor

    Scene() {
        std::uint32_t seed = 1;
        for (int part = 1; part <= vantor::kAvatarPartCount; ++part) {
            const std::string label = vantor::avatarItemLabel(1, part, 7, false);
            auto pack = std::make_shared<vantor::NpkPack>();
            pack->create();
            const std::string letters = kLetters[part - 1];
            for (std::size_t i = 0; i < std::max<std::size_t>(letters.size(), 1); ++i) {
                const bench::Disc disc{kSide / 2.0 + seed % 17, kSide / 2.0 - seed % 13,
                                       kSide * 0.45, seed};
                const std::vector<std::uint8_t> raw = bench::spriteBytes(kSide, disc, 40 + seed);
                bench::ImgWriter writer(2);
                writer.plainFrame(kSide, kSide, vantor::kCompressionZlib,
                                  bench::compressed(vantor::ByteStream::fromBytes(raw)));
                imgs.push_back(writer.load());
                const std::string letter = letters.empty() ? "" : std::string(1, letters[i]);
                pack->appendImg(imgs.back(), "sprite/" + label + letter + ".img");
                ++seed;
            }
            choice.archives[part - 1] = std::move(pack);
            choice.labels[part - 1] = label;
        }
        if (imgs.size() != 30 || vantor::collectAvatarLayers(choice).size() != 30) std::abort();
    }
};

const Scene& scene() {
    static const Scene s;
    return s;
}

void BM_PreviewDraw(benchmark::State& state) {
    const Scene& s = scene();
    const auto threads = static_cast<unsigned>(state.range(0));
    // A redraw (the next frame, another palette) takes the IMGs of the draw before.
    const std::vector<vantor::AvatarLayer> previous =
        state.range(1) ? vantor::collectAvatarLayers(s.choice) : std::vector<vantor::AvatarLayer>{};
    const auto floor = [&] {
        for (const vantor::ImgFile& img : s.imgs) {
            vantor::PixelMatrix picture;
            vantor::framePixels(img, 0, 0, picture);
            benchmark::DoNotOptimize(picture.pixels().data());
        }
    };
    // The tool keeps its picture buffers from draw to draw.
    vantor::AvatarDrawBuffers buffers;
    const auto draw = [&] {
        vantor::PixelMatrix canvas;
        vantor::composeAvatar(vantor::collectAvatarLayers(s.choice, threads, previous), 0, canvas,
                              threads, &buffers);
        benchmark::DoNotOptimize(canvas.pixels().data());
    };
    // Elapsed time is the goal; processor time (all threads of the process) is also reported,
    // since on a busy machine it shows the work done where elapsed time mostly shows the wait.
    double floorWall = 0, drawWall = 0, floorCpu = 0, drawCpu = 0;
    for (auto _ : state) {
        const double c0 = bench::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        floorWall += bench::secondsOf(floor);
        const double c1 = bench::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double seconds = bench::secondsOf(draw);
        const double c2 = bench::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        drawWall += seconds;
        floorCpu += c1 - c0;
        drawCpu += c2 - c1;
        state.SetIterationTime(seconds);
    }
    state.counters["floor_ms"] = floorWall * 1e3 / static_cast<double>(state.iterations());
    state.counters["ratio"] = drawWall / floorWall;
    state.counters["cpu_ratio"] = drawCpu / floorCpu;
}
BENCHMARK(BM_PreviewDraw)
    ->ArgNames({"threads", "redraw"})
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
