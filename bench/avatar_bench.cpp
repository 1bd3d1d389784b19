// The fitting room's preview draw: 9 parts with 30 layers of 200 × 200 sprite frames (zlib
// ARGB8888), looked up in their part archives, decoded and blended bottom-up onto the canvas,
// next to its floor: decoding the same 30 frames alone, one after the other on one core, timed
// in the same iterations. Counter "ratio" is draw time / floor time; the draw runs on 1 and on
// 2 threads (the blend is cheap next to the decoding, so one thread stays near the floor and
// two go well below it).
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
    bench::timeAgainstFloor(
        state,
        [&] {
            for (const vantor::ImgFile& img : s.imgs) {
                vantor::PixelMatrix picture;
                vantor::framePixels(img, 0, 0, picture);
                benchmark::DoNotOptimize(picture.pixels().data());
            }
        },
        [&] {
            auto canvas = std::make_unique<vantor::PixelMatrix>();
            vantor::composeAvatar(vantor::collectAvatarLayers(s.choice), 0, *canvas, threads);
            benchmark::DoNotOptimize(canvas->pixels().data());
            return canvas;
        });
}
BENCHMARK(BM_PreviewDraw)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
