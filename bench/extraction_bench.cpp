// Extracting every frame of an IMG to PNG files next to the floor of the same work done the
// common way: each frame's stream inflated by zlib, then written by bare libpng to as many files
// (8-bit RGBA at libpng's default level and filters, from rows already in RGBA order). The
// extraction also decodes each frame and makes its folders. Reports the ratio of the processor
// times to the floor (goal at most 0.56) and of the bytes written ("bytes_to_floor", goal at
// most 1).

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "containers/extraction.h"
#include "containers/frame_access.h"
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
    std::vector<vantor::ByteStream> streams(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!vantor::frameBytes(img, static_cast<std::int32_t>(i), streams[i])) std::abort();
    }
    std::vector<std::uint8_t> inflated(std::size_t{size} * size * 4);
    const vantor::ExtractionPlace place{root + "/ours", "bench.npk", "sprite/bench.img"};
    double floor = 0, time = 0;
    for (auto _ : state) {
        floor += bench::threadSecondsOf([&] {
            for (std::uint32_t i = 0; i < count; ++i) {
                uLongf got = inflated.size();
                if (uncompress(inflated.data(), &got, streams[i].bytes().data(),
                               streams[i].length()) != Z_OK)
                    std::abort();
                benchmark::DoNotOptimize(inflated.data());
                bench::bareLibpngWrite(bareDir + "/" + std::to_string(i) + ".png", frames[i]);
            }
        });
        time += bench::threadSecondsOf([&] {
            if (vantor::extractAllFramePngs(img, 0, place).written != count) std::abort();
        });
    }
    bench::reportAgainstFloor(state, floor, time, "extract_ms");
    const auto bytesUnder = [](const std::string& folder) {
        std::uintmax_t total = 0;
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder))
            if (file.is_regular_file()) total += file.file_size();
        return static_cast<double>(total);
    };
    state.counters["bytes_to_floor"] = bytesUnder(root + "/ours") / bytesUnder(bareDir);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_ExtractAllFramePngsVsBareLibpng)
    ->Args({100, 256})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
