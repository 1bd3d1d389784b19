// Extracting every frame of an archive's IMGs to PNG files on one and on two threads through
// extractInParallel, next to the floor: bare libpng writing the same pictures (8-bit RGBA at its
// default level and filters, from rows already in RGBA order), on one thread and split evenly
// over two. The archive: 8 version-2 IMGs of 60 zlib-compressed 256 × 256 ARGB8888 frames each,
// shaded sprites with a little noise, as compressible as the game's.
//
// The floor on two threads is the speedup the machine allows at that moment: on a machine busy
// with other work the two-thread runs get less than two cores, ours and the floor's alike, so
// the speedup is judged against the floor's. Counters, each per run of all 480 frames:
//   wall_ms_1t, wall_ms_2t        elapsed time of the extraction on one and two threads
//   cpu_ms_1t, cpu_ms_2t          processor time of the whole process (all threads, the file
//                                 writes the kernel does for it included)
//   speedup                       wall_ms_1t / wall_ms_2t (2 on two idle cores at best)
//   floor_speedup                 the same for the floor
//   speedup_vs_floor              speedup / floor_speedup (1 when ours splits as well as can be)
//   cpu_2t_over_1t                the processor time that sharing the work costs (ideally 1)
//   floor_cpu_2t_over_1t          the same for the floor: what two busy cores cost the machine
//   cores_had_2t                  cpu_ms_2t / wall_ms_2t: the cores the two-thread run really had
//   ratio_to_floor_1t, _2t        our elapsed time over the floor's, per thread count
// The two extractions must write the same files with the same bytes, or the run reports an
// error.

#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "containers/extraction.h"
#include "containers/frame_access.h"
#include "containers/img_file.h"

namespace {

constexpr std::uint32_t kImgs = 8;
constexpr std::uint32_t kFrames = 60;
constexpr std::uint32_t kSize = 256;

std::string benchDir() {
    const char* env = std::getenv("VANTOR_BENCH_DIR");
    std::string dir =
        env ? env : (std::filesystem::temp_directory_path() / "vantor-bench").string();
    dir += "/extract-parallel";
    std::filesystem::create_directories(dir);
    return dir;
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Frame `index` of IMG `img` as ARGB8888 file bytes (blue, green, red, alpha): a shaded, slightly
// noisy disc with a soft edge on a transparent field, moved and tinted per frame and per IMG.
std::vector<std::uint8_t> spriteBytes(std::uint32_t img, std::uint32_t index) {
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t{kSize} * kSize * 4);
    const double centre = kSize / 2.0 + index % 9, radius = kSize * (0.3 + 0.01 * img);
    std::uint32_t noise = img * 1000 + index + 1;
    for (std::uint32_t y = 0; y < kSize; ++y) {
        for (std::uint32_t x = 0; x < kSize; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double dx = x - centre, dy = y - centre;
            const double edge = radius - std::sqrt(dx * dx + dy * dy);
            if (edge <= 0) {
                out.insert(out.end(), 4, 0);
                continue;
            }
            const auto jitter = static_cast<int>(noise >> 29);
            out.push_back(static_cast<std::uint8_t>(60 + img * 20 + jitter));
            out.push_back(static_cast<std::uint8_t>(60 + y * 150 / kSize + jitter));
            out.push_back(static_cast<std::uint8_t>(200 - x * 120 / kSize + jitter));
            out.push_back(static_cast<std::uint8_t>(edge >= 4 ? 255 : edge * 63));
        }
    }
    return out;
}

// Version-2 IMG `img` of the bench archive.
std::shared_ptr<const vantor::ImgFile> benchImg(std::uint32_t img) {
    std::vector<std::uint8_t> index, data;
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        vantor::ByteStream packed;
        vantor::ByteStream::fromBytes(spriteBytes(img, i)).compressTo(packed);
        for (std::uint32_t v :
             {std::uint32_t{vantor::kArgb8888}, std::uint32_t{vantor::kCompressionZlib}, kSize,
              kSize, static_cast<std::uint32_t>(packed.length()), 0u, 0u, kSize, kSize}) {
            appendU32(index, v);
        }
        data.insert(data.end(), packed.bytes().begin(), packed.bytes().end());
    }
    std::vector<std::uint8_t> file = {'N', 'e', 'o', 'p', 'l', 'e', ' ', 'I',
                                      'm', 'g', ' ', 'F', 'i', 'l', 'e', 0};
    appendU32(file, static_cast<std::uint32_t>(index.size()));
    appendU32(file, 0);
    appendU32(file, 2);
    appendU32(file, kFrames);
    file.insert(file.end(), index.begin(), index.end());
    file.insert(file.end(), data.begin(), data.end());
    auto out = std::make_shared<vantor::ImgFile>();
    if (!vantor::loadImg(vantor::ByteStream::fromBytes(file), *out)) std::abort();
    return out;
}

// ---- The floor: bare libpng, 8-bit RGBA at its default level and filters ----

struct RgbaFrame {
    std::vector<png_byte> bytes;
    std::vector<png_bytep> rows;
};

RgbaFrame rgbaFrame(const vantor::ImgFile& img, std::int32_t i) {
    vantor::PixelMatrix m;
    if (!vantor::framePixels(img, i, 0, m)) std::abort();
    RgbaFrame out;
    for (const vantor::Argb p : m.pixels())
        out.bytes.insert(out.bytes.end(), {p.red, p.green, p.blue, p.alpha});
    for (std::uint32_t y = 0; y < m.height(); ++y)
        out.rows.push_back(out.bytes.data() + std::size_t{y} * m.width() * 4);
    return out;
}

bool bareWrite(png_structp png, png_infop info, std::FILE* file, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, kSize, kSize, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

void bareLibpngWrite(const std::string& path, RgbaFrame& frame) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool ok = file && bareWrite(png, info, file, frame.rows.data());
    png_destroy_write_struct(&png, &info);
    if (file) std::fclose(file);
    if (!ok) std::abort();
}

// ---- Timing ----

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Times {
    double wall = 0, cpu = 0;
};

template <typename F>
void timeInto(Times& times, F&& f) {
    const double cpu = processSeconds();
    const auto start = std::chrono::steady_clock::now();
    f();
    times.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    times.cpu += processSeconds() - cpu;
}

std::map<std::string, std::string> filesWithBytes(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[std::filesystem::relative(e.path(), dir).string()] = {
            std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return out;
}

void BM_ExtractInParallelOneVsTwoThreads(benchmark::State& state) {
    std::vector<std::shared_ptr<const vantor::ImgFile>> imgs;
    for (std::uint32_t i = 0; i < kImgs; ++i)
        imgs.push_back(benchImg(i));
    std::vector<RgbaFrame> pictures;
    for (const auto& img : imgs) {
        for (std::uint32_t i = 0; i < kFrames; ++i)
            pictures.push_back(rgbaFrame(*img, static_cast<std::int32_t>(i)));
    }
    const std::string root = benchDir();
    const std::string bareDir = root + "/bare";
    std::filesystem::create_directories(bareDir);
    const auto jobsIn = [&](const std::string& out) {
        std::vector<vantor::ExtractionJob> jobs;
        for (std::uint32_t i = 0; i < kImgs; ++i) {
            jobs.push_back({{out, "bench.npk", "sprite/" + std::to_string(i) + ".img"},
                            kFrames,
                            [&imgs, i] { return imgs[i]; }});
        }
        return jobs;
    };
    const unsigned threadCounts[2] = {1, 2};
    const std::vector<vantor::ExtractionJob> jobs[2] = {jobsIn(root + "/one"),
                                                        jobsIn(root + "/two")};

    // Floor on t threads: thread w writes pictures w, w + t, w + 2t, ...
    const auto bareWrites = [&](unsigned threads) {
        const auto share = [&](unsigned first) {
            for (std::size_t i = first; i < pictures.size(); i += threads)
                bareLibpngWrite(bareDir + "/" + std::to_string(i) + ".png", pictures[i]);
        };
        std::vector<std::jthread> helpers;
        for (unsigned w = 1; w < threads; ++w)
            helpers.emplace_back(share, w);
        share(0);
    };

    Times floors[2], runs[2];
    for (auto _ : state) {
        for (int r = 0; r < 2; ++r) {
            timeInto(floors[r], [&] { bareWrites(threadCounts[r]); });
            timeInto(runs[r], [&] {
                const auto counts = vantor::extractInParallel(
                    jobs[r], vantor::ExtractionKind::kFramePngs, 0, threadCounts[r]);
                for (const vantor::ExtractionCounts& c : counts) {
                    if (c.written != kFrames) std::abort();
                }
            });
        }
    }
    const auto one = filesWithBytes(root + "/one");
    if (one.size() != std::size_t{kImgs} * kFrames || one != filesWithBytes(root + "/two")) {
        state.SkipWithError("one and two threads wrote different files");
    }

    const double n = static_cast<double>(state.iterations());
    const double speedup = runs[0].wall / runs[1].wall;
    const double floorSpeedup = floors[0].wall / floors[1].wall;
    state.counters["wall_ms_1t"] = runs[0].wall * 1e3 / n;
    state.counters["wall_ms_2t"] = runs[1].wall * 1e3 / n;
    state.counters["cpu_ms_1t"] = runs[0].cpu * 1e3 / n;
    state.counters["cpu_ms_2t"] = runs[1].cpu * 1e3 / n;
    state.counters["floor_ms_1t"] = floors[0].wall * 1e3 / n;
    state.counters["floor_ms_2t"] = floors[1].wall * 1e3 / n;
    state.counters["speedup"] = speedup;
    state.counters["floor_speedup"] = floorSpeedup;
    state.counters["speedup_vs_floor"] = speedup / floorSpeedup;
    state.counters["cpu_2t_over_1t"] = runs[1].cpu / runs[0].cpu;
    state.counters["floor_cpu_2t_over_1t"] = floors[1].cpu / floors[0].cpu;
    state.counters["cores_had_2t"] = runs[1].cpu / runs[1].wall;
    state.counters["ratio_to_floor_1t"] = runs[0].wall / floors[0].wall;
    state.counters["ratio_to_floor_2t"] = runs[1].wall / floors[1].wall;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_ExtractInParallelOneVsTwoThreads)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
