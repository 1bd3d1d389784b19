// Finding by picture, against its floors measured in the same run:
// - building the index of a folder on every core, against decoding the same pictures alone on
//   as many threads (the floor); the goal is a throughput of at least 0.8 of the floor's;
// - a query over an index of 5,000,000 pictures, against streaming its shapes through memory
//   once (the floor); the goals are 200 ms and 300 MB at most;
// - the index's bytes on disk per picture; the goal is 64 at most.
//
// The folder and the large index are generated once under $VANTOR_BENCH_DIR (default:
// <tmp>/vantor-bench).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "containers/parallel_steps.h"
#include "picture_index/archive_pictures.h"
#include "picture_index/index_update.h"
#include "picture_index/picture_index.h"
#include "picture_index/picture_search.h"
#include "test_support/picture_archives.h"
#include "test_support/sprite_pictures.h"

namespace {

namespace bench = vantor::bench;
using namespace vantor;

constexpr int kArchives = 240;
constexpr std::uint32_t kImgsPerArchive = 6, kFramesPerImg = 20;
constexpr std::uint64_t kLargeArchives = 20'000, kLargePicturesPerArchive = 250;
constexpr std::uint32_t kLargeEntriesPerArchive = 10;

unsigned cores() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// Archives of sprites stored as versions 2, 4, 5 and 6 in turn.
std::string pictureFolder() {
    const std::string dir = bench::benchDir() + "/picture-folder-" + std::to_string(kArchives);
    const std::string done = dir + "/.complete";
    if (std::filesystem::exists(done)) return dir;
    std::filesystem::create_directories(dir);
    const std::uint32_t versions[] = {2, 4, 5, 6};
    for (int a = 0; a < kArchives; ++a) {
        std::vector<std::vector<PixelMatrix>> imgs(kImgsPerArchive);
        for (std::uint32_t i = 0; i < kImgsPerArchive; ++i) {
            for (std::uint32_t f = 0; f < kFramesPerImg; ++f)
                imgs[i].push_back(
                    test::spritePicture((a * kImgsPerArchive + i) * kFramesPerImg + f));
        }
        test::writePictureArchive(dir + "/sprite_" + std::to_string(a) + ".NPK", versions[a % 4],
                                  imgs);
    }
    std::ofstream(done).put('\n');
    return dir;
}

// The floor: every picture of every archive decoded, on every core, and nothing else (each
// archive counts its own pictures, so that no counter is shared between the threads).
std::uint64_t decodeAll(const std::string& dir, const std::vector<FolderArchive>& archives) {
    std::vector<std::uint64_t> pictures(archives.size());
    struct Names {
        std::vector<std::string> names;
    };
    runParallelSteps<Names>(
        archives.size(), cores(),
        [&](std::uint64_t i, Names& state) -> std::uint64_t {
            std::string failure;
            std::uint64_t count = 0;
            readArchivePictures(
                dir + "/" + archives[i].path, {}, state.names,
                [&](const PicturePlace&, const PixelMatrix& picture) {
                    benchmark::DoNotOptimize(picture.pixels().data());
                    ++count;
                },
                failure);
            pictures[i] = count;
            return 1;
        },
        [](std::uint64_t) {});
    return std::accumulate(pictures.begin(), pictures.end(), std::uint64_t{0});
}

void BM_IndexBuildVsDecodingAlone(benchmark::State& state) {
    const std::string dir = pictureFolder();
    const std::vector<FolderArchive> archives = listFolderArchives(dir);
    const std::string file = bench::benchDir() + "/picture-folder.sqlite";
    decodeAll(dir, archives);  // the page cache warm for both
    double floorSeconds = 0, indexSeconds = 0;
    std::uint64_t pictures = 0, bytes = 0;
    for (auto _ : state) {
        floorSeconds += bench::secondsOf([&] { pictures = decodeAll(dir, archives); });
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file + suffix);
        PictureIndex index;
        std::string error;
        if (!index.open(file, error)) state.SkipWithError(error.c_str());
        const double s = bench::secondsOf(
            [&] { benchmark::DoNotOptimize(updatePictureIndex(dir, index, cores(), {}, {})); });
        indexSeconds += s;
        state.SetIterationTime(s);
        bytes = index.fileBytes();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["pictures"] = static_cast<double>(pictures);
    state.counters["threads"] = cores();
    state.counters["floor_ms"] = floorSeconds / n * 1e3;
    state.counters["index_ms"] = indexSeconds / n * 1e3;
    // At least 0.8: hashing and the database must not be what limits the build.
    state.counters["throughput_to_floor"] = floorSeconds / indexSeconds;
    state.counters["bytes_per_picture"] =
        static_cast<double>(bytes) / static_cast<double>(pictures);
}
BENCHMARK(BM_IndexBuildVsDecodingAlone)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// An index of kLargeArchives × kLargePicturesPerArchive pictures with random signatures, laid
// out as the game's archives are (entries named like its avatar parts).
std::string largeIndex() {
    const std::string file = bench::benchDir() + "/picture-index-5M.sqlite";
    const std::string done = file + ".complete";
    if (std::filesystem::exists(done)) return file;
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file + suffix);
    PictureIndex index;
    std::string error;
    index.open(file, error);
    std::mt19937_64 random(5);
    std::vector<std::string> names(kLargeEntriesPerArchive);
    std::vector<IndexedPicture> pictures(kLargePicturesPerArchive);
    {
        PictureIndex::Batch batch(index);
        for (std::uint64_t a = 0; a < kLargeArchives; ++a) {
            for (std::uint32_t e = 0; e < kLargeEntriesPerArchive; ++e) {
                char name[96];
                std::snprintf(name, sizeof name,
                              "sprite/character/swordman/equipment/avatar/coat/sm_coat%05u.img",
                              static_cast<unsigned>(a * kLargeEntriesPerArchive + e));
                names[e] = name;
            }
            for (std::uint32_t k = 0; k < kLargePicturesPerArchive; ++k) {
                IndexedPicture& p = pictures[k];
                p.place = {k % kLargeEntriesPerArchive, k / kLargeEntriesPerArchive, false,
                           static_cast<std::uint32_t>(40 + random() % 200),
                           static_cast<std::uint32_t>(40 + random() % 200)};
                p.signature = {random(), random() | (std::uint64_t{1} << 63)};
            }
            char path[64];
            std::snprintf(path, sizeof path, "sprite_character_%05u.NPK", static_cast<unsigned>(a));
            index.storeArchive(path, 1'000'000 + a, 0, names, pictures);
        }
    }
    std::ofstream(done).put('\n');
    return file;
}

// A plain pass over as many 64-bit words as the catalog holds shapes.
std::uint64_t scanWords(const std::vector<std::uint64_t>& words, std::uint64_t query) {
    std::uint64_t near = 0;
    for (const std::uint64_t w : words)
        near += std::popcount(w ^ query) <= kDefaultMaxDistance;
    return near;
}

void BM_QueryOverFiveMillionPictures(benchmark::State& state) {
    const std::string file = largeIndex();
    bench::resetPeakMemory();
    const double before = bench::peakMemoryBytes();
    PictureIndex index;
    std::string error;
    if (!index.open(file, error)) state.SkipWithError(error.c_str());
    PictureCatalog catalog;
    const double loadSeconds = bench::secondsOf([&] { catalog.load(index); });
    const double memory = bench::peakMemoryBytes() - before;

    // The query: a stored picture with three bits of its shape changed.
    const auto [id, k] = catalog.origin(4'321'987);
    PictureSignature query;
    index.forEachSignatures(
        [&, id = id, k = k](std::int64_t a, std::span<const PictureSignature> s) {
            if (a == id) query = s[k];
        });
    query.shape ^= 0b10110;
    query.digest ^= 1;
    std::vector<std::uint64_t> words(catalog.size());
    std::iota(words.begin(), words.end(), std::uint64_t{7});

    double floorSeconds = 0, querySeconds = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        floorSeconds +=
            bench::secondsOf([&] { benchmark::DoNotOptimize(scanWords(words, query.shape)); });
        const double s = bench::secondsOf([&] {
            hits = findPicture(index, catalog, query, 100, 100, kDefaultMaxDistance, 100).size();
        });
        querySeconds += s;
        state.SetIterationTime(s);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["pictures"] = static_cast<double>(catalog.size());
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["load_ms"] = loadSeconds * 1e3;
    state.counters["floor_ms"] = floorSeconds / n * 1e3;
    state.counters["query_ms"] = querySeconds / n * 1e3;  // the goal: at most 200
    state.counters["ratio_to_floor"] = querySeconds / floorSeconds;
    state.counters["memory_MB"] = memory / 1e6;  // the goal: at most 300
    state.counters["catalog_MB"] = static_cast<double>(catalog.memoryBytes()) / 1e6;
    state.counters["bytes_per_picture"] =  // the goal: at most 64
        static_cast<double>(index.fileBytes()) / static_cast<double>(catalog.size());
}
BENCHMARK(BM_QueryOverFiveMillionPictures)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
