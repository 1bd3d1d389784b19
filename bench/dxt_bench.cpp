// DXT1/DXT5 decoding and encodeDxt5 next to libsquish doing the same work on the same picture
// (range-fit encoding, decoding of the same blocks), with a memcpy of the picture's pixels as
// the physical floor. Reports each time as a ratio to the floor and to libsquish.
//
// libsquish's whole-image calls spread the blocks over OpenMP threads; ours use one core. To
// compare like with like, libsquish runs here through its per-block calls on one thread, in the
// same loop its image calls use.

#include <benchmark/benchmark.h>
#include <squish.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codecs/dds.h"

namespace {

// A sprite-like picture: a shaded, slightly noisy disc with a soft edge on a transparent field.
vantor::PixelMatrix sprite(std::uint32_t size) {
    vantor::PixelMatrix m;
    m.allocate(size, size);
    const double centre = size / 2.0, radius = size * 0.4;
    std::uint32_t noise = 1;
    for (std::uint32_t y = 0; y < size; ++y) {
        for (std::uint32_t x = 0; x < size; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double dx = x - centre, dy = y - centre;
            const double edge = radius - std::sqrt(dx * dx + dy * dy);
            if (edge <= 0) continue;
            const auto alpha = static_cast<std::uint8_t>(edge >= 4 ? 255 : edge * 63);
            const auto jitter = static_cast<int>(noise >> 29);
            m.at(y, x) =
                vantor::Argb(alpha, static_cast<std::uint8_t>(200 - x * 120 / size + jitter),
                             static_cast<std::uint8_t>(60 + y * 150 / size + jitter),
                             static_cast<std::uint8_t>(90 + jitter));
        }
    }
    return m;
}

// libsquish's pixel order: red, green, blue, alpha.
std::vector<squish::u8> rgbaOf(const vantor::PixelMatrix& m) {
    std::vector<squish::u8> out;
    out.reserve(m.pixels().size() * 4);
    for (const vantor::Argb p : m.pixels())
        out.insert(out.end(), {p.red, p.green, p.blue, p.alpha});
    return out;
}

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

template <typename F>
double secondsOf(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Times {
    double ours = 0, squish = 0, floor = 0;

    void report(benchmark::State& state) const {
        const auto n = static_cast<double>(state.iterations());
        state.counters["ours_ms"] = ours * 1e3 / n;
        state.counters["squish_ms"] = squish * 1e3 / n;
        state.counters["memcpy_ms"] = floor * 1e3 / n;
        state.counters["ratio_to_memcpy"] = ours / floor;
        state.counters["ratio_to_squish"] = ours / squish;
    }
};

// The physical floor: one pass over the picture's pixels, read and written.
double memcpySeconds(const vantor::PixelMatrix& picture, std::vector<vantor::Argb>& target) {
    return secondsOf([&] {
        std::memcpy(target.data(), picture.pixels().data(), picture.pixels().size_bytes());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    });
}

void decodeBenchmark(benchmark::State& state, std::uint32_t fourCc, int squishFormat) {
    const auto size = static_cast<std::uint32_t>(state.range(0));
    const vantor::PixelMatrix picture = sprite(size);
    std::vector<squish::u8> rgba = rgbaOf(picture);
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

    std::vector<vantor::Argb> target(picture.pixels().size());
    Times t;
    for (auto _ : state) {
        t.floor += memcpySeconds(picture, target);
        t.ours += secondsOf([&] {
            vantor::PixelMatrix out;
            if (!vantor::decodeDds(dds, out)) std::abort();
            benchmark::DoNotOptimize(out.pixels().data());
        });
        t.squish += secondsOf([&] {
            squishDecode(rgba, size, blocks, squishFormat);
            benchmark::DoNotOptimize(rgba.data());
        });
    }
    t.report(state);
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
    const vantor::PixelMatrix picture = sprite(size);
    const std::vector<squish::u8> rgba = rgbaOf(picture);
    const int flags = squish::kDxt5 | squish::kColourRangeFit;
    std::vector<squish::u8> blocks(static_cast<std::size_t>(
        squish::GetStorageRequirements(static_cast<int>(size), static_cast<int>(size), flags)));

    std::vector<vantor::Argb> target(picture.pixels().size());
    Times t;
    for (auto _ : state) {
        t.floor += memcpySeconds(picture, target);
        t.ours += secondsOf([&] {
            vantor::DdsImage dds;
            vantor::encodeDxt5(picture, dds);
            benchmark::DoNotOptimize(dds.data.bytes().data());
        });
        t.squish += secondsOf([&] {
            squishEncode(rgba, size, blocks, flags);
            benchmark::DoNotOptimize(blocks.data());
        });
    }
    t.report(state);
}
BENCHMARK(BM_EncodeDxt5)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
