// Extracting every frame of an IMG to PNG files next to bare libpng writing the same pictures
// to the same number of files (the floor): 8-bit RGBA at libpng's default level and filters,
// from rows already in RGBA order. The extraction also inflates and decodes each frame and
// makes its folders. Reports the ratio of the processor times to the floor.

#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "containers/extraction.h"
#include "containers/frame_access.h"
#include "containers/img_file.h"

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

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Frame `index` of the bench IMG as ARGB8888 file bytes (blue, green, red, alpha): a shaded,
// slightly noisy disc with a soft edge on a transparent field, shifted a little per frame.
std::vector<std::uint8_t> spriteBytes(std::uint32_t size, std::uint32_t index) {
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t{size} * size * 4);
    const double centre = size / 2.0 + index % 7, radius = size * 0.4;
    std::uint32_t noise = index + 1;
    for (std::uint32_t y = 0; y < size; ++y) {
        for (std::uint32_t x = 0; x < size; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double dx = x - centre, dy = y - centre;
            const double edge = radius - std::sqrt(dx * dx + dy * dy);
            if (edge <= 0) {
                out.insert(out.end(), 4, 0);
                continue;
            }
            const auto jitter = static_cast<int>(noise >> 29);
            out.push_back(static_cast<std::uint8_t>(90 + jitter));
            out.push_back(static_cast<std::uint8_t>(60 + y * 150 / size + jitter));
            out.push_back(static_cast<std::uint8_t>(200 - x * 120 / size + jitter));
            out.push_back(static_cast<std::uint8_t>(edge >= 4 ? 255 : edge * 63));
        }
    }
    return out;
}

// A version-2 IMG of `count` zlib-compressed ARGB8888 frames of size × size.
vantor::ImgFile benchImg(std::uint32_t count, std::uint32_t size) {
    std::vector<std::uint8_t> index, data;
    for (std::uint32_t i = 0; i < count; ++i) {
        vantor::ByteStream packed;
        const std::vector<std::uint8_t> raw = spriteBytes(size, i);
        vantor::ByteStream::fromBytes(raw).compressTo(packed);
        for (std::uint32_t v :
             {std::uint32_t{vantor::kArgb8888}, std::uint32_t{vantor::kCompressionZlib}, size, size,
              static_cast<std::uint32_t>(packed.length()), 0u, 0u, size, size}) {
            appendU32(index, v);
        }
        data.insert(data.end(), packed.bytes().begin(), packed.bytes().end());
    }
    std::vector<std::uint8_t> file = {'N', 'e', 'o', 'p', 'l', 'e', ' ', 'I',
                                      'm', 'g', ' ', 'F', 'i', 'l', 'e', 0};
    appendU32(file, static_cast<std::uint32_t>(index.size()));
    appendU32(file, 0);
    appendU32(file, 2);
    appendU32(file, count);
    file.insert(file.end(), index.begin(), index.end());
    file.insert(file.end(), data.begin(), data.end());
    vantor::ImgFile img;
    if (!vantor::loadImg(vantor::ByteStream::fromBytes(file), img)) std::abort();
    return img;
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

// The decoded pictures of every frame as RGBA rows, as the floor writes them.
struct RgbaFrame {
    std::vector<png_byte> bytes;
    std::vector<png_bytep> rows;
};

std::vector<RgbaFrame> rgbaFrames(const vantor::ImgFile& img) {
    std::vector<RgbaFrame> out(img.frames.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        vantor::PixelMatrix m;
        if (!vantor::framePixels(img, static_cast<std::int32_t>(i), 0, m)) std::abort();
        for (const vantor::Argb p : m.pixels())
            out[i].bytes.insert(out[i].bytes.end(), {p.red, p.green, p.blue, p.alpha});
        for (std::uint32_t y = 0; y < m.height(); ++y)
            out[i].rows.push_back(out[i].bytes.data() + std::size_t{y} * m.width() * 4);
    }
    return out;
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor time of this thread (file writes included, as the kernel does them on its behalf),
// which other work on a busy machine disturbs far less than the elapsed time.
template <typename F>
double secondsOf(F&& f) {
    const double start = threadSeconds();
    f();
    return threadSeconds() - start;
}

void BM_ExtractAllFramePngsVsBareLibpng(benchmark::State& state) {
    const auto count = static_cast<std::uint32_t>(state.range(0));
    const auto size = static_cast<std::uint32_t>(state.range(1));
    const vantor::ImgFile img = benchImg(count, size);
    std::vector<RgbaFrame> frames = rgbaFrames(img);
    const std::string root = benchDir() + "/extraction";
    const std::string bareDir = root + "/bare";
    std::filesystem::create_directories(bareDir);
    const vantor::ExtractionPlace place{root + "/ours", "bench.npk", "sprite/bench.img"};
    double floor = 0, time = 0;
    for (auto _ : state) {
        floor += secondsOf([&] {
            for (std::uint32_t i = 0; i < count; ++i)
                bareLibpngWrite(bareDir + "/" + std::to_string(i) + ".png", frames[i].rows, size);
        });
        time += secondsOf([&] {
            if (vantor::extractAllFramePngs(img, 0, place).written != count) std::abort();
        });
    }
    state.counters["floor_ms"] = floor * 1e3 / state.iterations();
    state.counters["extract_ms"] = time * 1e3 / state.iterations();
    state.counters["ratio_to_floor"] = time / floor;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_ExtractAllFramePngsVsBareLibpng)
    ->Args({100, 256})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
