// writePng and readPng next to bare libpng doing the same work on the same pixels (the floor):
// an 8-bit RGBA write at libpng's default level and filters from rows already in RGBA order, and
// a read of the same file into one buffer. Reports each time ratio to its floor.

#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "codecs/png_file.h"

namespace {

std::string benchDir() {
    static const std::string dir = [] {
        const char* env = std::getenv("VANTOR_BENCH_DIR");
        std::string d =
            env ? env : (std::filesystem::temp_directory_path() / "vantor-bench").string();
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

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

std::vector<png_byte> rgbaOf(const vantor::PixelMatrix& m) {
    std::vector<png_byte> out;
    out.reserve(m.pixels().size() * 4);
    for (const vantor::Argb p : m.pixels())
        out.insert(out.end(), {p.red, p.green, p.blue, p.alpha});
    return out;
}

bool bareWrite(png_structp png, png_infop info, std::FILE* file, png_bytepp rows,
               std::uint32_t width, std::uint32_t height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

void bareLibpngWrite(const std::string& path, std::vector<png_bytep>& rows, std::uint32_t width) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool ok = file && bareWrite(png, info, file, rows.data(), width,
                                      static_cast<std::uint32_t>(rows.size()));
    png_destroy_write_struct(&png, &info);
    if (file) std::fclose(file);
    if (!ok) std::abort();
}

bool bareRead(png_structp png, png_infop info, std::FILE* file, std::vector<png_byte>& buffer,
              std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    const std::size_t stride = png_get_rowbytes(png, info);
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = buffer.data() + y * stride;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

void bareLibpngRead(const std::string& path, std::vector<png_byte>& buffer,
                    std::vector<png_bytep>& rows) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool ok = file && bareRead(png, info, file, buffer, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (file) std::fclose(file);
    if (!ok) std::abort();
}

template <typename F>
double secondsOf(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WritePngVsBareLibpng(benchmark::State& state) {
    const auto size = static_cast<std::uint32_t>(state.range(0));
    const vantor::PixelMatrix image = sprite(size);
    std::vector<png_byte> rgba = rgbaOf(image);
    std::vector<png_bytep> rows(size);
    for (std::uint32_t y = 0; y < size; ++y)
        rows[y] = rgba.data() + std::size_t{y} * size * 4;
    const std::string bare = benchDir() + "/bare.png", ours = benchDir() + "/ours.png";
    double floor = 0, time = 0;
    for (auto _ : state) {
        floor += secondsOf([&] { bareLibpngWrite(bare, rows, size); });
        time += secondsOf([&] {
            if (!vantor::writePng(image, ours)) std::abort();
        });
    }
    state.counters["floor_ms"] = floor * 1e3 / state.iterations();
    state.counters["write_ms"] = time * 1e3 / state.iterations();
    state.counters["ratio_to_floor"] = time / floor;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(ours));
}
BENCHMARK(BM_WritePngVsBareLibpng)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_ReadPngVsBareLibpng(benchmark::State& state) {
    const auto size = static_cast<std::uint32_t>(state.range(0));
    const std::string path = benchDir() + "/read.png";
    if (!vantor::writePng(sprite(size), path)) std::abort();
    std::vector<png_byte> buffer(std::size_t{size} * size * 4);
    std::vector<png_bytep> rows(size);
    double floor = 0, time = 0;
    for (auto _ : state) {
        floor += secondsOf([&] { bareLibpngRead(path, buffer, rows); });
        time += secondsOf([&] {
            vantor::PixelMatrix image;
            if (!vantor::readPng(path, image)) std::abort();
        });
    }
    state.counters["floor_ms"] = floor * 1e3 / state.iterations();
    state.counters["read_ms"] = time * 1e3 / state.iterations();
    state.counters["ratio_to_floor"] = time / floor;
}
BENCHMARK(BM_ReadPngVsBareLibpng)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
