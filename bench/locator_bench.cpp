// The IMG locator over a folder of 20 archives of 50 MB each, next to reading every file of
// the folder whole (the floor). Reports the bytes the locator reads as a share of the folder's
// bytes and how many times faster it is than the floor: from the page cache (warm) and from
// storage after the files were dropped from the cache (cold).
//
// The folder is generated once under $VANTOR_BENCH_DIR (default: <tmp>/vantor-bench); its
// archives hold `entries` IMGs each of incompressible data.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "containers/npk_pack.h"
#include "lookup/img_locator.h"

namespace {

namespace bench = vantor::bench;

constexpr int kArchives = 20;
constexpr std::uint64_t kArchiveBytes = 50'000'000;
constexpr const char* kKeyword = "hit";  // in every 100th entry name

// One archive of `entries` IMGs filling kArchiveBytes, each an IMG header and random bytes.
void writeArchive(const std::string& path, std::uint32_t entries, std::uint64_t seed) {
    std::ofstream out(path, std::ios::binary);
    const std::uint64_t entrySize = bench::writeArchiveHead(out, entries, kArchiveBytes).entrySize;

    std::vector<std::uint64_t> entry(entrySize / 8 + 1);
    std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (std::uint32_t i = 0; i < entries; ++i) {
        for (auto& w : entry) {  // xorshift64: incompressible
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            w = x;
        }
        auto* bytes = reinterpret_cast<char*>(entry.data());
        std::memcpy(bytes, "Neople Img File", 16);
        const std::uint32_t version = 2 + 2 * (i % 3);
        std::memcpy(bytes + 24, &version, 4);
        out.write(bytes, static_cast<std::streamsize>(entrySize));
    }
}

std::string locatorFolder(std::uint32_t entries) {
    const std::string dir = bench::benchDir() + "/locator-" + std::to_string(entries);
    const std::string done = dir + "/.complete";
    if (std::filesystem::exists(done)) return dir;
    std::filesystem::create_directories(dir);
    for (int a = 0; a < kArchives; ++a) {
        char name[64];
        std::snprintf(name, sizeof name, "/sprite_bench_%02d.NPK", a);
        writeArchive(dir + name, entries, static_cast<std::uint64_t>(a) + 1);
    }
    std::ofstream(done).put('\n');
    return dir;
}

std::vector<std::string> filesOf(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.is_regular_file() && e.path().extension() == ".NPK") files.push_back(e.path());
    }
    return files;
}

// The floor: every byte of every file read through a 1 MiB buffer.
void readWhole(const std::vector<std::string>& files) {
    std::vector<char> buffer(1 << 20);
    for (const auto& f : files) {
        const int fd = open(f.c_str(), O_RDONLY | O_CLOEXEC);
        while (read(fd, buffer.data(), buffer.size()) > 0)
            benchmark::DoNotOptimize(buffer.data());
        close(fd);
    }
}

std::size_t locate(const std::string& dir) {
    std::size_t hits = 0;
    vantor::searchImgs(dir, kKeyword, {}, {[&](const vantor::ImgHit&) { ++hits; }, nullptr});
    return hits;
}

// Drops the files from the page cache (written back first, so that they can be dropped).
void dropFromCache(const std::vector<std::string>& files) {
    for (const auto& f : files) {
        const int fd = open(f.c_str(), O_RDONLY | O_CLOEXEC);
        fdatasync(fd);
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
}

// Bytes passed through read calls (rchar) and bytes fetched from storage (read_bytes).
struct IoCount {
    double rchar = 0, storage = 0;
};

IoCount ioCount() {
    IoCount c;
    std::ifstream in("/proc/self/io");
    std::string key;
    double value = 0;
    while (in >> key >> value) {
        if (key == "rchar:") c.rchar = value;
        if (key == "read_bytes:") c.storage = value;
    }
    return c;
}

struct Measure {
    double seconds = 0;
    IoCount io;
};

template <typename Fn>
Measure measure(Fn&& fn) {
    const IoCount before = ioCount();
    Measure m;
    m.seconds = bench::secondsOf(fn);
    const IoCount after = ioCount();
    m.io = {after.rchar - before.rchar, after.storage - before.storage};
    return m;
}

void run(benchmark::State& state, bool cold) {
    const auto entries = static_cast<std::uint32_t>(state.range(0));
    const std::string dir = locatorFolder(entries);
    const std::vector<std::string> files = filesOf(dir);
    double folderBytes = 0;
    for (const auto& f : files)
        folderBytes += static_cast<double>(std::filesystem::file_size(f));
    if (!cold) readWhole(files);  // warm the page cache

    Measure floor, locator;
    std::size_t hits = 0;
    for (auto _ : state) {
        if (cold) dropFromCache(files);
        const Measure f = measure([&] { readWhole(files); });
        if (cold) dropFromCache(files);
        const Measure l = measure([&] { hits = locate(dir); });
        floor.seconds += f.seconds;
        floor.io.storage += f.io.storage;
        locator.seconds += l.seconds;
        locator.io.rchar += l.io.rchar;
        locator.io.storage += l.io.storage;
        state.SetIterationTime(l.seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["folder_MB"] = folderBytes / 1e6;
    state.counters["floor_ms"] = floor.seconds / n * 1e3;
    state.counters["locator_ms"] = locator.seconds / n * 1e3;
    state.counters["times_faster"] = floor.seconds / locator.seconds;
    state.counters["locator_read_KB"] = locator.io.rchar / n / 1e3;
    state.counters["read_share_pct"] = locator.io.rchar / n / folderBytes * 100;
    if (cold) {
        state.counters["floor_storage_MB"] = floor.io.storage / n / 1e6;
        state.counters["locator_storage_MB"] = locator.io.storage / n / 1e6;
        state.counters["storage_share_pct"] = locator.io.storage / n / folderBytes * 100;
    }
}

void BM_LocatorVsWholeReadWarm(benchmark::State& state) {
    run(state, false);
}
void BM_LocatorVsWholeReadCold(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_LocatorVsWholeReadWarm)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_LocatorVsWholeReadCold)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
