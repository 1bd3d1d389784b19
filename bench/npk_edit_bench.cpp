// Editing a large archive (open, edit, save as the command-line edits do) next to cp of the
// file, on the same disk in the same run: an edit should cost
// about that copy plus its new bytes, with little memory, however many entries it changes.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "bench_support.h"
#include "containers/img_file.h"
#include "containers/npk_name_key.h"
#include "containers/npk_pack.h"

namespace {

namespace bench = vantor::bench;

constexpr std::uint64_t kGiB = 1ull << 30;

// An archive of `entries` entries sharing `total` bytes, written piece by piece.
std::string archiveOf(std::uint32_t entries, std::uint64_t total) {
    const std::string path = bench::benchDir() + "/edit-" + std::to_string(entries) + "-" +
                             std::to_string(total) + ".npk";
    if (std::filesystem::exists(path)) return path;
    const std::uint64_t size = total / entries;
    vantor::ByteStream header(20);
    vantor::ByteStream index(std::uint64_t{entries} * vantor::kNpkRecordSize);
    header.appendText(vantor::kNpkMagic);
    header.appendByte(0);
    header.appendU32(entries);
    const std::uint64_t dataStart = 20 + std::uint64_t{entries} * 264 + 32;
    for (std::uint32_t i = 0; i < entries; ++i) {
        index.appendU32(static_cast<std::uint32_t>(dataStart + i * size));
        index.appendU32(static_cast<std::uint32_t>(size));
        std::uint8_t name[256] = {};
        std::snprintf(reinterpret_cast<char*>(name), sizeof name, "sprite/bench/%06u.img", i);
        vantor::applyNameKey(name);
        index.appendBytes(name);
    }
    const vantor::ByteStream digest = vantor::indexDigest(header, index);
    std::ofstream out(path + ".part", std::ios::binary);
    for (const vantor::ByteStream* s :
         std::initializer_list<const vantor::ByteStream*>{&header, &index, &digest}) {
        out.write(reinterpret_cast<const char*>(s->bytes().data()), s->length());
    }
    std::vector<char> chunk(1 << 20);
    std::uint32_t x = 1;
    for (auto& c : chunk)
        c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    for (std::uint64_t left = size * entries; left > 0;) {
        const std::uint64_t n = std::min<std::uint64_t>(left, chunk.size());
        out.write(chunk.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
    out.close();
    std::filesystem::rename(path + ".part", path);
    return path;
}

// A version-2 IMG file of one uncompressed 512 × 512 ARGB8888 frame: 1 MiB of pixels.
std::string imgFile() {
    const std::string path = bench::benchDir() + "/edit-1MB.img";
    if (std::filesystem::exists(path)) return path;
    vantor::ByteStream img(1 << 21);
    img.appendText("Neople Img File");
    img.appendByte(0);
    img.appendU32(36);  // one frame record
    img.appendU32(0);
    img.appendU32(2);
    img.appendU32(1);
    for (std::uint32_t v : {16u, 5u, 512u, 512u, 1u << 20, 0u, 0u, 512u, 512u})
        img.appendU32(v);
    for (std::uint32_t i = 0; i < (1u << 18); ++i)
        img.appendU32(0xFF000000u | i);
    if (!img.saveToFile(path)) std::abort();
    return path;
}

// User plus system seconds of this process or of its waited-for children.
double cpuOf(int who) {
    rusage u{};
    getrusage(who, &u);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// Opens `from`, edits, saves to `to`: what `vantor-cli remove|add ... --out` does.
template <typename Edit>
void editAndSave(const std::string& from, const std::string& to, Edit&& edit) {
    vantor::NpkPack pack;
    if (!vantor::openFile(pack, from) || !edit(pack) || !vantor::saveFile(pack, to)) std::abort();
}

// n indices spread evenly over the entries.
std::vector<std::uint32_t> spread(std::uint32_t count, std::uint32_t n) {
    std::vector<std::uint32_t> out(n);
    for (std::uint32_t i = 0; i < n; ++i)
        out[i] = i * (count / n);
    return out;
}

// Times the edit against a kernel copy of the archive, each iteration writing a new file
// (freeing the previous one is not timed). Reports seconds, their ratio and the edit's peak
// memory beyond the new bytes it holds.
template <typename Edit>
void againstCopy(benchmark::State& state, std::uint32_t entries, double newBytes, Edit&& edit) {
    const std::string path = archiveOf(entries, kGiB);
    const std::string target = bench::benchDir() + "/edit-target.npk";
    bench::kernelCopy(path, target);  // warm the page cache
    // No target and nothing left to write back before each timed step.
    auto fresh = [&] {
        std::filesystem::remove(target);
        sync();
    };
    // cp itself runs before and after each edit, so the page cache treats both alike.
    const std::string cp = "cp '" + path + "' '" + target + "'";
    auto copy = [&] {
        if (std::system(cp.c_str()) != 0) std::abort();
    };
    // Processor time too (cp's counted as a waited-for child), which a busy machine disturbs
    // far less than the elapsed time.
    double copyTime = 0, editTime = 0, copyCpu = 0, editCpu = 0, peak = 0, peakAbove = 0;
    auto copyOnce = [&] {
        fresh();
        const double cpu = cpuOf(RUSAGE_CHILDREN);
        copyTime += bench::secondsOf(copy) / 2;
        copyCpu += (cpuOf(RUSAGE_CHILDREN) - cpu) / 2;
    };
    for (auto _ : state) {
        copyOnce();
        fresh();
        bench::resetPeakMemory();
        const double before = bench::peakMemoryBytes();
        const double cpu = cpuOf(RUSAGE_SELF);
        editTime += bench::secondsOf([&] { editAndSave(path, target, edit); });
        editCpu += cpuOf(RUSAGE_SELF) - cpu;
        peak = std::max(peak, bench::peakMemoryBytes());
        peakAbove = std::max(peakAbove, bench::peakMemoryBytes() - before);
        copyOnce();
    }
    state.counters["cpu_ratio_to_cp"] = editCpu / copyCpu;
    const double n = static_cast<double>(state.iterations());
    state.counters["cp_s"] = copyTime / n;
    state.counters["edit_s"] = editTime / n;
    state.counters["ratio_to_cp"] = editTime / copyTime;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_MB_above_start"] = peakAbove / 1e6;
    state.counters["new_MB"] = newBytes / 1e6;
    std::filesystem::remove(target);
}

void BM_RemoveOneOf10k(benchmark::State& state) {
    againstCopy(state, 10000, 0, [](vantor::NpkPack& p) { return p.removeEntry(5000); });
}
BENCHMARK(BM_RemoveOneOf10k)->Unit(benchmark::kSecond)->Iterations(3);

void BM_AddImgAtStartOf10k(benchmark::State& state) {
    const std::string img = imgFile();
    againstCopy(state, 10000, 1 << 20, [&img](vantor::NpkPack& p) {
        // As `add` does: the file's bytes, checked to be an IMG, stored unchanged.
        vantor::ByteStream bytes;
        vantor::ImgFile parsed;
        if (!bytes.loadFromFile(img) || !vantor::loadImg(bytes, parsed)) return false;
        return p.insertContent(0, vantor::EntryContent::fromBytes(std::move(bytes)), "new.img");
    });
}
BENCHMARK(BM_AddImgAtStartOf10k)->Unit(benchmark::kSecond)->Iterations(3);

void BM_Remove1000Of10k(benchmark::State& state) {
    againstCopy(state, 10000, 0,
                [](vantor::NpkPack& p) { return p.removeEntries(spread(p.count(), 1000)); });
}
BENCHMARK(BM_Remove1000Of10k)->Unit(benchmark::kSecond)->Iterations(3);

// The same edit on an index of 100,000 entries: the per-entry work shows beside the copy.
void BM_Remove1000Of100k(benchmark::State& state) {
    againstCopy(state, 100000, 0,
                [](vantor::NpkPack& p) { return p.removeEntries(spread(p.count(), 1000)); });
}
BENCHMARK(BM_Remove1000Of100k)->Unit(benchmark::kSecond)->Iterations(3);

// Removing many entries of a large index costs one rebuild: 1,000 of 100,000 against one.
void BM_Remove1000VsOneOf100k(benchmark::State& state) {
    const std::string path = archiveOf(100000, kGiB / 4);
    const std::string target = bench::benchDir() + "/edit-target.npk";
    auto timed = [&](auto&& edit) {
        std::filesystem::remove(target);
        sync();
        return bench::secondsOf([&] { editAndSave(path, target, edit); });
    };
    timed([](vantor::NpkPack& p) { return p.removeEntry(0); });  // warm the page cache
    double one = 0, many = 0;
    for (auto _ : state) {
        one += timed([](vantor::NpkPack& p) { return p.removeEntry(50000); });
        many += timed([](vantor::NpkPack& p) { return p.removeEntries(spread(p.count(), 1000)); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["remove_1_s"] = one / n;
    state.counters["remove_1000_s"] = many / n;
    state.counters["ratio_1000_to_1"] = many / one;
    std::filesystem::remove(target);
}
BENCHMARK(BM_Remove1000VsOneOf100k)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
