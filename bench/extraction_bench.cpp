// Extracting every frame of an IMG to PNG files next to bare libpng writing the same pictures
// to the same number of files (the floor): 8-bit RGBA at libpng's default level and filters,
// from rows already in RGBA order. The extraction also inflates and decodes each frame and
// makes its folders. Reports the ratio of the processor times to the floor.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "containers/extraction.h"
#include "containers/img_file.h"

namespace {

namespace bench = vantor::bench;

// A version-2 IMG of `count` zlib-compressed ARGB8888 frames of size × size, each a shaded,
// slightly noisy disc with a soft edge on a transparent field, shifted a little per frame.
vantor::ImgFile benchImg(std::uint32_t count, std::uint32_t size) {
    bench::ImgWriter writer(2);
    for (std::uint32_t i = 0; i < count; ++i) {
        const double centre = size / 2.0 + i % 7;
        const std::vector<std::uint8_t> raw =
            bench::spriteBytes(size, {centre, centre, size * 0.4, i + 1}, 90);
        writer.plainFrame(size, size, vantor::kCompressionZlib,
                          bench::compressed(vantor::ByteStream::fromBytes(raw)));
    }
    return writer.load();
}

void BM_ExtractAllFramePngsVsBareLibpng(benchmark::State& state) {
    const auto count = static_cast<std::uint32_t>(state.range(0));
    const auto size = static_cast<std::uint32_t>(state.range(1));
    const vantor::ImgFile img = benchImg(count, size);
    // The decoded pictures of every frame as RGBA rows, as the floor writes them.
    std::vector<bench::RgbaPicture> frames;
    for (std::uint32_t i = 0; i < count; ++i)
        frames.push_back(bench::rgbaFrame(img, static_cast<std::int32_t>(i)));
    const std::string root = bench::benchDir() + "/extraction";
    const std::string bareDir = root + "/bare";
    std::filesystem::create_directories(bareDir);
    const vantor::ExtractionPlace place{root + "/ours", "bench.npk", "sprite/bench.img"};
    double floor = 0, time = 0;
    for (auto _ : state) {
        floor += bench::threadSecondsOf([&] {
            for (std::uint32_t i = 0; i < count; ++i)
                bench::bareLibpngWrite(bareDir + "/" + std::to_string(i) + ".png", frames[i]);
        });
        time += bench::threadSecondsOf([&] {
            if (vantor::extractAllFramePngs(img, 0, place).written != count) std::abort();
        });
    }
    bench::reportAgainstFloor(state, floor, time, "extract_ms");
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_ExtractAllFramePngsVsBareLibpng)
    ->Args({100, 256})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
