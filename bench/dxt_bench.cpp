// DXT1/DXT5 decoding and encodeDxt5 next to libsquish doing the same work on the same picture
// (range-fit encoding, decoding of the same blocks), with a memcpy of the picture's pixels as
// the physical floor. Reports each time as a ratio to the floor and to libsquish.
//
// libsquish's whole-image calls spread the blocks over OpenMP threads; ours use one core. To
// compare like with like, libsquish runs here through its per-block calls on one thread, in the
// same loop its image calls use.

#include <benchmark/benchmark.h>
#include <squish.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "codecs/dds.h"

namespace {

namespace bench = vantor::bench;

void squishEncode(const std::vector<squish::u8>& rgba, std::uint32_t size,
                  std::vector<squish::u8>& blocks, int flags) {
    const int blockBytes = (flags & squish::kDxt1) ? 8 : 16;
    squish::u8* target = blocks.data();
    squish::u8 block[64];
    for (std::uint32_t y = 0; y < size; y += 4) {
        for (std::uint32_t x = 0; x < size; x += 4, target += blockBytes) {
            for (std::uint32_t row = 0; row < 4; ++row) {
                std::memcpy(block + 16 * row, rgba.data() + (std::size_t{y + row} * size + x) * 4,
                            16);
            }
            squish::Compress(block, target, flags);
        }
    }
}

void squishDecode(std::vector<squish::u8>& rgba, std::uint32_t size,
                  const std::vector<squish::u8>& blocks, int flags) {
    const int blockBytes = (flags & squish::kDxt1) ? 8 : 16;
    const squish::u8* source = blocks.data();
    squish::u8 block[64];
    for (std::uint32_t y = 0; y < size; y += 4) {
        for (std::uint32_t x = 0; x < size; x += 4, source += blockBytes) {
            squish::Decompress(block, source, flags);
            for (std::uint32_t row = 0; row < 4; ++row) {
                std::memcpy(rgba.data() + (std::size_t{y + row} * size + x) * 4, block + 16 * row,
                            16);
            }
        }
    }
}

// Times in every iteration the physical floor (one pass over the picture's pixels, read and
// written), then ours() and squish(); reports each per iteration and our time as a ratio to the
// floor and to libsquish.
template <typename Ours, typename Squish>
void timeAgainstMemcpyAndSquish(benchmark::State& state, const vantor::PixelMatrix& picture,
                                Ours&& ours, Squish&& squish) {
    std::vector<vantor::Argb> target(picture.pixels().size());
    double oursSeconds = 0, squishSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        floorSeconds += bench::secondsOf([&] {
            std::memcpy(target.data(), picture.pixels().data(), picture.pixels().size_bytes());
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
        });
        oursSeconds += bench::secondsOf(ours);
        squishSeconds += bench::secondsOf(squish);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds * 1e3 / n;
    state.counters["squish_ms"] = squishSeconds * 1e3 / n;
    state.counters["memcpy_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio_to_memcpy"] = oursSeconds / floorSeconds;
    state.counters["ratio_to_squish"] = oursSeconds / squishSeconds;
}

void decodeBenchmark(benchmark::State& state, std::uint32_t fourCc, int squishFormat) {
    const auto size = static_cast<std::uint32_t>(state.range(0));
    const vantor::PixelMatrix picture = bench::sprite(size);
    std::vector<squish::u8> rgba = bench::rgbaBytes(picture);
    const int flags = squishFormat | squish::kColourRangeFit;
    // The same blocks for both decoders, made by libsquish.
    std::vector<squish::u8> blocks(static_cast<std::size_t>(
        squish::GetStorageRequirements(static_cast<int>(size), static_cast<int>(size), flags)));
    squishEncode(rgba, size, blocks, flags);
    vantor::DdsImage dds;
    dds.header[vantor::kDdsWordHeight] = size;
    dds.header[vantor::kDdsWordWidth] = size;
    dds.header[vantor::kDdsWordLinearSize] = static_cast<std::uint32_t>(blocks.size());
    dds.header[vantor::kDdsWordFourCc] = fourCc;
    dds.data = vantor::ByteStream::fromBytes(blocks);

    timeAgainstMemcpyAndSquish(
        state, picture,
        [&] {
            vantor::PixelMatrix out;
            if (!vantor::decodeDds(dds, out)) std::abort();
            benchmark::DoNotOptimize(out.pixels().data());
        },
        [&] {
            squishDecode(rgba, size, blocks, squishFormat);
            benchmark::DoNotOptimize(rgba.data());
        });
}

void BM_DecodeDxt1(benchmark::State& state) {
    decodeBenchmark(state, vantor::kFourCcDxt1, squish::kDxt1);
}
BENCHMARK(BM_DecodeDxt1)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_DecodeDxt5(benchmark::State& state) {
    decodeBenchmark(state, vantor::kFourCcDxt5, squish::kDxt5);
}
BENCHMARK(BM_DecodeDxt5)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_EncodeDxt5(benchmark::State& state) {
    const auto size = static_cast<std::uint32_t>(state.range(0));
    const vantor::PixelMatrix picture = bench::sprite(size);
    const std::vector<squish::u8> rgba = bench::rgbaBytes(picture);
    const int flags = squish::kDxt5 | squish::kColourRangeFit;
    std::vector<squish::u8> blocks(static_cast<std::size_t>(
        squish::GetStorageRequirements(static_cast<int>(size), static_cast<int>(size), flags)));
    timeAgainstMemcpyAndSquish(
        state, picture,
        [&] {
            vantor::DdsImage dds;
            vantor::encodeDxt5(picture, dds);
            benchmark::DoNotOptimize(dds.data.bytes().data());
        },
        [&] {
            squishEncode(rgba, size, blocks, flags);
            benchmark::DoNotOptimize(blocks.data());
        });
}
BENCHMARK(BM_EncodeDxt5)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
