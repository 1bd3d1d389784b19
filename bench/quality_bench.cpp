// The DXT5 quality setting and palette reduction.
//
// BM_Dxt5Quality encodes five kinds of 512 × 512 picture with "fast" and "high" and reports, for
// each, the RGB error of both after the core's decoder (root mean square over the pixels the
// source shows) and their times, each against the physical floor measured in the same run: one
// pass over the picture's pixels (memcpy). BM_ReduceColours brings 100 frames of 256 × 256
// (well over 256 colours together) down to one palette, against a memcpy of the same frames.

#include <cmath>
#include <cstring>
#include <vector>

#include <squish.h>

#include "bench_support.h"
#include "codecs/dds.h"
#include "pixels/colour_reduction.h"

namespace {

using vantor::Argb;
using vantor::PixelMatrix;
namespace bench = vantor::bench;

constexpr std::uint32_t kSize = 512;

std::uint8_t clampByte(double v) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
}

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smooth value noise in 0..1 at cell size `cell`.
double valueNoise(double x, double y, double cell, std::uint32_t seed) {
    const double fx = x / cell, fy = y / cell;
    const auto ix = static_cast<std::uint32_t>(fx), iy = static_cast<std::uint32_t>(fy);
    const double tx = fx - ix, ty = fy - iy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto at = [&](std::uint32_t cx, std::uint32_t cy) {
        return (hash(cx, cy, seed) & 0xFFFF) / 65535.0;
    };
    const double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

template <typename Pixel>
PixelMatrix picture(Pixel&& pixel) {
    PixelMatrix m;
    m.allocate(kSize, kSize);
    for (std::uint32_t y = 0; y < kSize; ++y)
        for (std::uint32_t x = 0; x < kSize; ++x)
            m.at(y, x) = pixel(x, y);
    return m;
}

// An opaque diagonal gradient through three hues.
PixelMatrix gradient() {
    return picture([](std::uint32_t x, std::uint32_t y) {
        const double u = x / double(kSize), v = y / double(kSize);
        return Argb(clampByte(255 * u), clampByte(255 * (1 - v) * 0.8 + 30),
                    clampByte(255 * v * (1 - u) + 40));
    });
}

// Strokes of dark, anti-aliased "text" on a pale panel: hard edges, two colours per block.
PixelMatrix textEdges() {
    return picture([](std::uint32_t x, std::uint32_t y) {
        // Glyph-like strokes: a grid of 12 × 16 cells with a vertical, a horizontal and a
        // diagonal stroke chosen per cell, each 2 pixels wide with one soft pixel.
        const std::uint32_t cx = x % 12, cy = y % 16, cell = hash(x / 12, y / 16, 7);
        double ink = 0;
        auto stroke = [&](double distance) {
            ink = std::fmax(ink, std::fmin(1.0, std::fmax(0.0, 1.5 - distance)));
        };
        if (cell & 1) stroke(std::fabs(cx - 3.0));
        if (cell & 2) stroke(std::fabs(cy - 7.0));
        if (cell & 4) stroke(std::fabs((cx * 16.0 / 12.0) - cy) * 0.75);
        const Argb paper(236, 228, 200), text(40, 30, 90);
        return Argb(clampByte(paper.red + (text.red - paper.red) * ink),
                    clampByte(paper.green + (text.green - paper.green) * ink),
                    clampByte(paper.blue + (text.blue - paper.blue) * ink));
    });
}

// A photo-like texture: several octaves of value noise, tinted like stone and moss.
PixelMatrix photoTexture() {
    return picture([](std::uint32_t x, std::uint32_t y) {
        double n = 0, amplitude = 0.5;
        for (int octave = 0; octave < 5; ++octave, amplitude /= 2)
            n += amplitude * valueNoise(x, y, 64.0 / (1 << octave), 11u + octave);
        const double moss = valueNoise(x, y, 48, 99);
        const double grain = (hash(x, y, 5) & 15) - 7.5;
        return Argb(clampByte(60 + 150 * n - 40 * moss + grain),
                    clampByte(55 + 140 * n + 30 * moss + grain),
                    clampByte(50 + 120 * n - 20 * moss + grain));
    });
}

// A soft glow: a warm radial light whose alpha falls off smoothly to nothing.
PixelMatrix softGlow() {
    return picture([](std::uint32_t x, std::uint32_t y) {
        const double dx = x - kSize / 2.0, dy = y - kSize / 2.0;
        const double r = std::sqrt(dx * dx + dy * dy) / (kSize / 2.0);
        const double glow = std::exp(-4.0 * r * r);
        const auto alpha = clampByte(255 * glow);
        if (alpha == 0) return Argb();
        return Argb(alpha, clampByte(255 * (0.6 + 0.4 * glow)), clampByte(120 + 135 * glow * glow),
                    clampByte(40 + 200 * glow * glow * glow));
    });
}

// `dds` decoded as graphics hardware does, widening 565 endpoints with their high bits
// replicated into the low ones (libsquish's decoder).
PixelMatrix hardwareDecode(const vantor::DdsImage& dds) {
    PixelMatrix out;
    out.allocate(dds.width(), dds.height());
    const std::uint8_t* block = dds.data.bytes().data();
    for (std::uint32_t by = 0; by < dds.height() / 4; ++by) {
        for (std::uint32_t bx = 0; bx < dds.width() / 4; ++bx, block += 16) {
            squish::u8 rgba[64];
            squish::Decompress(rgba, block, squish::kDxt5);
            for (std::uint32_t k = 0; k < 16; ++k)
                out.at(4 * by + k / 4, 4 * bx + k % 4) =
                    Argb(rgba[4 * k + 3], rgba[4 * k], rgba[4 * k + 1], rgba[4 * k + 2]);
        }
    }
    return out;
}

// RGB root-mean-square error over the pixels `source` shows (alpha not 0): with the core's
// decoder, or as graphics hardware decodes.
double visibleRgbRmse(const PixelMatrix& source, const vantor::DdsImage& dds,
                      bool hardware = false) {
    PixelMatrix decoded;
    if (hardware) {
        decoded = hardwareDecode(dds);
    } else if (!vantor::decodeDds(dds, decoded)) {
        std::abort();
    }
    double sum = 0;
    std::uint64_t n = 0;
    for (std::uint32_t y = 0; y < source.height(); ++y) {
        for (std::uint32_t x = 0; x < source.width(); ++x) {
            const Argb a = source.at(y, x), b = decoded.at(y, x);
            if (a.alpha == 0) continue;
            const double dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
            sum += dr * dr + dg * dg + db * db;
            n += 3;
        }
    }
    return std::sqrt(sum / static_cast<double>(n));
}

void dxt5Quality(benchmark::State& state, const PixelMatrix& source) {
    vantor::DdsImage fast, high;
    vantor::encodeDxt5(source, fast, vantor::Dxt5Quality::kFast);
    vantor::encodeDxt5(source, high, vantor::Dxt5Quality::kHigh);
    const double fastError = visibleRgbRmse(source, fast), highError = visibleRgbRmse(source, high);

    std::vector<Argb> copy(source.pixels().size());
    double floorSeconds = 0, fastSeconds = 0, highSeconds = 0;
    for (auto _ : state) {
        floorSeconds += bench::secondsOf([&] {
            std::memcpy(copy.data(), source.pixels().data(), source.pixels().size_bytes());
            benchmark::DoNotOptimize(copy.data());
            benchmark::ClobberMemory();
        });
        fastSeconds += bench::secondsOf([&] {
            vantor::encodeDxt5(source, fast, vantor::Dxt5Quality::kFast);
            benchmark::DoNotOptimize(fast.data.bytes().data());
        });
        highSeconds += bench::secondsOf([&] {
            vantor::encodeDxt5(source, high, vantor::Dxt5Quality::kHigh);
            benchmark::DoNotOptimize(high.data.bytes().data());
        });
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["rmse_fast"] = fastError;
    state.counters["rmse_high"] = highError;
    state.counters["rmse_high_to_fast"] = highError / fastError;
    const double fastHw = visibleRgbRmse(source, fast, true),
                 highHw = visibleRgbRmse(source, high, true);
    state.counters["hw_rmse_fast"] = fastHw;
    state.counters["hw_rmse_high"] = highHw;
    state.counters["hw_rmse_high_to_fast"] = highHw / fastHw;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["fast_ms"] = fastSeconds * 1e3 / n;
    state.counters["high_ms"] = highSeconds * 1e3 / n;
    state.counters["fast_to_floor"] = fastSeconds / floorSeconds;
    state.counters["high_to_floor"] = highSeconds / floorSeconds;
    state.counters["high_to_fast"] = highSeconds / fastSeconds;
}

void BM_Dxt5Quality_Gradient(benchmark::State& state) {
    dxt5Quality(state, gradient());
}
void BM_Dxt5Quality_SpriteWithAlpha(benchmark::State& state) {
    dxt5Quality(state, bench::sprite(kSize));
}
void BM_Dxt5Quality_TextEdges(benchmark::State& state) {
    dxt5Quality(state, textEdges());
}
void BM_Dxt5Quality_PhotoTexture(benchmark::State& state) {
    dxt5Quality(state, photoTexture());
}
void BM_Dxt5Quality_SoftGlow(benchmark::State& state) {
    dxt5Quality(state, softGlow());
}
BENCHMARK(BM_Dxt5Quality_Gradient)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxt5Quality_SpriteWithAlpha)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxt5Quality_TextEdges)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxt5Quality_PhotoTexture)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxt5Quality_SoftGlow)->Iterations(3)->Unit(benchmark::kMillisecond);

// 100 frames of 256 × 256: sprites whose discs, shading and blue differ from frame to frame.
std::vector<PixelMatrix> hundredFrames() {
    std::vector<PixelMatrix> frames;
    for (std::uint32_t f = 0; f < 100; ++f) {
        PixelMatrix m;
        m.allocate(256, 256);
        bench::walkDisc(
            256, 256, {128.0 + f % 7, 128.0 - f % 5, 90.0 + f % 11, f + 1},
            [&](std::uint32_t x, std::uint32_t y, std::uint8_t alpha, std::uint32_t noise) {
                m.at(y, x) = bench::shadedPixel(x, y, 256, alpha, noise, 40 + 2 * f);
            },
            [] {});
        frames.push_back(std::move(m));
    }
    return frames;
}

// Argument: 1 dithered, 0 plain.
void BM_ReduceColours(benchmark::State& state) {
    const bool dither = state.range(0) != 0;
    const std::vector<PixelMatrix> source = hundredFrames();
    std::vector<PixelMatrix> frames = source;
    double floorSeconds = 0, reduceSeconds = 0;
    for (auto _ : state) {
        // The floor: one pass over every pixel, putting the source back for the next round.
        floorSeconds += bench::secondsOf([&] {
            for (std::size_t f = 0; f < source.size(); ++f)
                std::memcpy(frames[f].pixels().data(), source[f].pixels().data(),
                            source[f].pixels().size_bytes());
            benchmark::ClobberMemory();
        });
        reduceSeconds += bench::secondsOf([&] {
            if (!vantor::reduceColours(frames, dither)) std::abort();
            benchmark::ClobberMemory();
        });
    }
    state.counters["colours_before"] = vantor::countColours(source, 1u << 24);
    state.counters["colours_after"] = vantor::countColours(frames, 1u << 24);
    bench::reportAgainstFloor(state, floorSeconds, reduceSeconds, "reduce_ms");
}
BENCHMARK(BM_ReduceColours)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
