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

#include "bench_support.h"
#include "containers/extraction.h"
#include "containers/img_file.h"

namespace {

namespace bench = vantor::bench;

constexpr std::uint32_t kImgs = 8;
constexpr std::uint32_t kFrames = 60;
constexpr std::uint32_t kSize = 256;

// Version-2 IMG `img` of the bench archive. Each frame is a shaded, slightly noisy disc with a soft
// edge on a transparent field, moved and tinted per frame and per IMG.
std::shared_ptr<const vantor::ImgFile> benchImg(std::uint32_t img) {
    bench::ImgWriter writer(2);
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        const double centre = kSize / 2.0 + i % 9;
        const bench::Disc disc{centre, centre, kSize * (0.3 + 0.01 * img), img * 1000 + i + 1};
        writer.plainFrame(kSize, kSize, vantor::kCompressionZlib,
                          bench::compressed(vantor::ByteStream::fromBytes(
                              bench::spriteBytes(kSize, disc, 60 + img * 20))));
    }
    return std::make_shared<vantor::ImgFile>(writer.load());
}

// ---- Timing ----

struct Times {
    double wall = 0, cpu = 0;
};

// Adds the elapsed time f() takes and the processor time of the whole process meanwhile (all
// threads, the file writes the kernel does for it included).
template <typename F>
void timeInto(Times& times, F&& f) {
    const double cpu = bench::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    times.wall += bench::secondsOf(f);
    times.cpu += bench::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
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
    // The floor's pictures: every frame decoded to RGBA rows.
    std::vector<bench::RgbaPicture> pictures;
    for (const auto& img : imgs) {
        for (std::uint32_t i = 0; i < kFrames; ++i)
            pictures.push_back(bench::rgbaFrame(*img, static_cast<std::int32_t>(i)));
    }
    const std::string root = bench::benchDir() + "/extract-parallel";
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
                bench::bareLibpngWrite(bareDir + "/" + std::to_string(i) + ".png", pictures[i]);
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
