// framePixels over whole IMGs, each next to its floor measured in the same iterations:
// - zlib ARGB8888 frames next to a bare libdeflate loop over the same streams into one reused
//   buffer (the floor: "ratio" is framePixels time / that loop's time, goal at most 1.15) and a
//   bare zlib uncompress ("ratio_to_zlib").
// - the frames of a version-5 IMG cut out of one DXT5 texture, without and with a DecodeCache,
//   next to one decode of the whole texture (texturePixels, the best of three); counters give
//   the textures decoded and each time as a ratio to that one decode.

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench_support.h"
#include "codecs/dds.h"
#include "containers/frame_access.h"

namespace {

namespace bench = vantor::bench;

using vantor::Argb;
using vantor::ByteStream;
using vantor::ImgFile;
using vantor::PixelMatrix;

constexpr std::uint32_t kFrames = 200;

// A sprite-like picture: a shaded, slightly noisy disc with a soft edge on a transparent field,
// its centre moving with `phase` so that every frame differs.
PixelMatrix sprite(std::uint32_t width, std::uint32_t height, std::uint32_t phase) {
    PixelMatrix m;
    m.allocate(width, height);
    const bench::Disc disc{width * (0.4 + 0.2 * std::sin(phase * 0.3)),
                           height * (0.4 + 0.2 * std::cos(phase * 0.2)),
                           std::min(width, height) * 0.35, phase + 1};
    bench::walkDisc(
        width, height, disc,
        [&](std::uint32_t x, std::uint32_t y, std::uint8_t alpha, std::uint32_t noise) {
            const auto jitter = static_cast<int>(noise >> 30);
            m.at(y, x) = Argb(alpha, static_cast<std::uint8_t>(200 - x * 120 / width + jitter),
                              static_cast<std::uint8_t>(60 + y * 150 / height + jitter),
                              static_cast<std::uint8_t>(90 + (x ^ y) % 16));
        },
        [] {});
    return m;
}

void BM_FramePixelsArgb8888VsInflate(benchmark::State& state) {
    constexpr std::uint32_t kSide = 256;
    bench::ImgWriter writer(2);
    std::uint64_t stored = 0;
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        ByteStream raw;
        sprite(kSide, kSide, i).toArgb8888Bytes(raw);
        const std::vector<std::uint8_t> data = bench::compressed(raw);
        stored += data.size();
        writer.plainFrame(kSide, kSide, vantor::kCompressionZlib, data);
    }
    const ImgFile img = writer.load();
    std::vector<ByteStream> frameData(kFrames);
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        if (!vantor::frameBytes(img, static_cast<std::int32_t>(i), frameData[i])) std::abort();
    }
    const std::uint64_t rawSize = std::uint64_t{kSide} * kSide * 4;
    std::vector<std::uint8_t> buffer(rawSize);

    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    double floor = 0, zlib = 0, time = 0;
    for (auto _ : state) {
        floor += bench::secondsOf([&] {
            for (const ByteStream& data : frameData) {
                if (libdeflate_zlib_decompress(decompressor, data.bytes().data(), data.length(),
                                               buffer.data(), rawSize,
                                               nullptr) != LIBDEFLATE_SUCCESS)
                    std::abort();
                benchmark::DoNotOptimize(buffer.data());
            }
        });
        zlib += bench::secondsOf([&] {
            for (const ByteStream& data : frameData) {
                uLongf size = rawSize;
                if (uncompress(buffer.data(), &size, data.bytes().data(), data.length()) != Z_OK)
                    std::abort();
                benchmark::DoNotOptimize(buffer.data());
            }
        });
        const double pass = bench::secondsOf([&] {
            for (std::uint32_t i = 0; i < kFrames; ++i) {
                PixelMatrix out;
                if (!vantor::framePixels(img, static_cast<std::int32_t>(i), 0, out)) std::abort();
                benchmark::DoNotOptimize(out.pixels().data());
            }
        });
        time += pass;
        state.SetIterationTime(pass);
    }
    libdeflate_free_decompressor(decompressor);
    const auto n = static_cast<double>(state.iterations());
    state.counters["libdeflate_ms"] = floor * 1e3 / n;
    state.counters["zlib_ms"] = zlib * 1e3 / n;
    state.counters["frames_ms"] = time * 1e3 / n;
    state.counters["ratio"] = time / floor;
    state.counters["ratio_to_zlib"] = time / zlib;
    state.counters["compression"] = static_cast<double>(rawSize * kFrames) / stored;
}
BENCHMARK(BM_FramePixelsArgb8888VsInflate)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TextureFramesWithAndWithoutCache(benchmark::State& state) {
    constexpr std::uint32_t kTexture = 1024, kTile = 64, kPerRow = kTexture / kTile;
    vantor::DdsImage dds;
    vantor::encodeDxt5(sprite(kTexture, kTexture, 7), dds);
    ByteStream file;
    vantor::writeDds(dds, file);
    bench::ImgWriter writer(5);
    writer.texture(kTexture, static_cast<std::uint32_t>(file.length()), bench::compressed(file));
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        const std::uint32_t x = i % kPerRow * kTile, y = i / kPerRow * kTile;
        writer.textureFrame(x, y, x + kTile, y + kTile);
    }
    const ImgFile img = writer.load();

    const auto allFrames = [&](vantor::DecodeCache* cache) {
        for (std::uint32_t i = 0; i < kFrames; ++i) {
            PixelMatrix out;
            if (!vantor::framePixels(img, static_cast<std::int32_t>(i), 0, out, cache))
                std::abort();
            benchmark::DoNotOptimize(out.pixels().data());
        }
    };
    double once = 0, uncached = 0, cached = 0;
    std::size_t decoded = 0;
    for (auto _ : state) {
        // The best of a few: a fresh 4 MiB picture costs a varying number of page faults.
        double best = 1e9;
        for (int k = 0; k < 3; ++k) {
            best = std::min(best, bench::secondsOf([&] {
                                PixelMatrix texture;
                                if (!vantor::texturePixels(img, 0, texture)) std::abort();
                                benchmark::DoNotOptimize(texture.pixels().data());
                            }));
        }
        once += best;
        uncached += bench::secondsOf([&] { allFrames(nullptr); });
        vantor::DecodeCache cache;
        const double pass = bench::secondsOf([&] { allFrames(&cache); });
        decoded = cache.size();
        cached += pass;
        state.SetIterationTime(pass);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["one_decode_ms"] = once * 1e3 / n;
    state.counters["no_cache_ms"] = uncached * 1e3 / n;
    state.counters["cache_ms"] = cached * 1e3 / n;
    // Without a cache every framePixels call decodes the frame's texture.
    state.counters["decoded_no_cache"] = kFrames;
    state.counters["decoded_cache"] = static_cast<double>(decoded);
    state.counters["no_cache_to_one_decode"] = uncached / once;
    state.counters["cache_to_one_decode"] = cached / once;
    state.counters["no_cache_to_cache"] = uncached / cached;
}
BENCHMARK(BM_TextureFramesWithAndWithoutCache)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
