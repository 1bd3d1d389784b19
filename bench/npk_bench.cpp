// Opening and saving a 1 GiB archive next to a plain copy of the same file (the floor).
// Reports the time ratio and the peak resident memory relative to the archive size.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "containers/npk_name_key.h"
#include "containers/npk_pack.h"

namespace {

namespace bench = vantor::bench;

constexpr std::uint32_t kEntries = 1024;
constexpr std::uint32_t kEntrySize = 1u << 20;  // 1 MiB each: 1 GiB of data

// Writes the archive piece by piece so that making it needs little memory.
std::string bigArchive() {
    const std::string path = bench::benchDir() + "/big.npk";
    if (std::filesystem::exists(path)) return path;
    vantor::ByteStream header(20);
    vantor::ByteStream index(std::uint64_t{kEntries} * vantor::kNpkRecordSize);
    header.appendText(vantor::kNpkMagic);
    header.appendByte(0);
    header.appendU32(kEntries);
    const std::uint64_t dataStart = 20 + std::uint64_t{kEntries} * 264 + 32;
    for (std::uint32_t i = 0; i < kEntries; ++i) {
        index.appendU32(static_cast<std::uint32_t>(dataStart + std::uint64_t{i} * kEntrySize));
        index.appendU32(kEntrySize);
        std::uint8_t name[256] = {};
        std::snprintf(reinterpret_cast<char*>(name), sizeof name, "sprite/bench/%04u.img", i);
        vantor::applyNameKey(name);
        index.appendBytes(name);
    }
    const vantor::ByteStream digest = vantor::indexDigest(header, index);
    std::ofstream out(path + ".part", std::ios::binary);
    for (const vantor::ByteStream* s :
         std::initializer_list<const vantor::ByteStream*>{&header, &index, &digest}) {
        out.write(reinterpret_cast<const char*>(s->bytes().data()), s->length());
    }
    std::vector<char> chunk(kEntrySize);
    std::uint32_t x = 1;
    for (std::uint32_t i = 0; i < kEntries; ++i) {
        for (auto& c : chunk)
            c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
        out.write(chunk.data(), chunk.size());
    }
    out.close();
    std::filesystem::rename(path + ".part", path);
    return path;
}

// The floors: a copy through a 1 MiB buffer, and a copy inside the kernel (bench::kernelCopy).
void plainCopy(const std::string& from, const std::string& to) {
    const int in = open(from.c_str(), O_RDONLY);
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> buffer(1 << 20);
    ssize_t n;
    while ((n = read(in, buffer.data(), buffer.size())) > 0) {
        if (write(out, buffer.data(), static_cast<std::size_t>(n)) != n) std::abort();
    }
    close(in);
    close(out);
}

void openAndSave(const std::string& from, const std::string& to) {
    vantor::NpkPack pack;
    if (!vantor::openFile(pack, from) || !vantor::saveFile(pack, to)) std::abort();
}

void BM_OpenSaveVsCopy(benchmark::State& state) {
    const std::string path = bigArchive();
    const std::string target = bench::benchDir() + "/target.npk";
    const double size = static_cast<double>(std::filesystem::file_size(path));
    plainCopy(path, target);  // warm the page cache
    // Each run writes a new file, so freeing the previous one is not timed.
    auto timed = [&](void (*fn)(const std::string&, const std::string&)) {
        std::filesystem::remove(target);
        return bench::secondsOf([&] { fn(path, target); });
    };
    double copyTime = 0, kernelTime = 0, saveTime = 0, peak = 0;
    for (auto _ : state) {
        copyTime += timed(plainCopy);
        kernelTime += timed(bench::kernelCopy);
        bench::resetPeakMemory();
        saveTime += timed(openAndSave);
        peak = std::max(peak, bench::peakMemoryBytes());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["copy_s"] = copyTime / n;
    state.counters["kernel_copy_s"] = kernelTime / n;
    state.counters["open_save_s"] = saveTime / n;
    state.counters["ratio_to_copy"] = saveTime / copyTime;
    state.counters["ratio_to_kernel_copy"] = saveTime / kernelTime;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_to_size"] = peak / size;
    std::filesystem::remove(target);
}
BENCHMARK(BM_OpenSaveVsCopy)->Unit(benchmark::kSecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
