#include "containers/extraction.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "codecs/palette_files.h"
#include "codecs/png_file.h"
#include "containers/parallel_steps.h"
#include "settings/path_helpers.h"

namespace vantor {

namespace {

constexpr std::string_view kFramePrefix = "帧号";
constexpr std::string_view kTexturePrefix = "DDS贴图";

std::string numbered(std::string_view prefix, std::int32_t n, std::string_view extension) {
    std::string name(prefix);
    name += std::to_string(n);
    name += extension;
    return name;
}

// True when every component of `path` after `root` is a plain name: never "", "." or "..",
// never holding a NUL. The names are built that way; this guards each write against a later
// change that would let a name reach a parent folder.
bool staysUnder(std::string_view root, std::string_view path) {
    if (path.size() <= root.size() || path.substr(0, root.size()) != root) return false;
    std::string_view rest = path.substr(root.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    while (true) {
        const auto cut = rest.find('/');
        const std::string_view part = rest.substr(0, cut);
        if (part.empty() || part == "." || part == ".." ||
            part.find('\0') != std::string_view::npos) {
            return false;
        }
        if (cut == std::string_view::npos) return true;
        rest.remove_prefix(cut + 1);
    }
}

// Creates `folder` and every folder above it inside the output folder. A folder that cannot be
// made shows later as a file that cannot be written, so that error is not reported here. False
// only when the folder would lie outside the output folder.
bool prepareFolder(const ExtractionPlace& place, const std::string& folder) {
    const std::string root = OutputRoot(place);
    if (folder != root && !staysUnder(root, folder)) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(folder), ec);
    return true;
}

// The folder part of a path built by this file, with its trailing '/'.
std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

bool validFrame(const ImgFile& img, std::int32_t n) {
    return n >= 0 && static_cast<std::uint64_t>(n) < img.frames.size();
}

bool validTexture(const ImgFile& img, std::int32_t n) {
    return n >= 0 && static_cast<std::uint64_t>(n) < img.textures.size();
}

// The writers below produce one file at `path`, whose folder already exists; false when the
// data cannot be decoded or the file cannot be written.

bool writeFramePng(const ImgFile& img, std::int32_t n, std::int32_t k, const std::string& path,
                   TextureCache* cache) {
    if (!validFrame(img, n)) return false;
    PixelMatrix picture;
    if (!framePixels(img, n, img.version == 6 ? k : 0, picture, cache)) return false;
    return writePng(picture, path);
}

bool isIndexFrame(const ImgFile& img, std::int32_t n) {
    return (img.version == 4 || img.version == 6) && validFrame(img, n) &&
           img.frames[static_cast<std::size_t>(n)].format == kArgb1555;
}

bool writeFramePid(const ImgFile& img, std::int32_t n, const std::string& path) {
    if (!isIndexFrame(img, n)) return false;
    const FrameInfo& frame = img.frames[static_cast<std::size_t>(n)];
    ByteStream stored;
    if (!frameBytes(img, n, stored)) return false;
    // An index-colour frame holds one byte per pixel, so that is all the room inflation needs.
    ByteStream indices;
    if (stored.decompressTo(frame.compression, indices,
                            std::uint64_t{frame.width} * frame.height) != 0) {
        return false;
    }
    return writePid(frame.width, frame.height, indices.bytes(), path);
}

bool writeTexturePng(const ImgFile& img, std::int32_t n, const std::string& path) {
    if (!validTexture(img, n)) return false;
    PixelMatrix picture;
    if (!texturePixels(img, n, picture)) return false;
    return writePng(picture, path);
}

bool writeTextureDds(const ImgFile& img, std::int32_t n, const std::string& path) {
    if (!validTexture(img, n)) return false;
    ByteStream dds;
    return textureFile(img, n, dds) && dds.saveToFile(path);
}

// Creates the folder of the loop's files; false when the loop can write nothing: the IMG has
// nothing of the kind, or the folder would lie outside the output folder. The index-data folder
// is made only when there is an index-colour frame to put in it.
bool prepareLoop(const ImgFile& img, ExtractionKind kind, std::int32_t k,
                 const ExtractionPlace& place) {
    switch (kind) {
        case ExtractionKind::kFramePngs:
            return !img.frames.empty() &&
                   prepareFolder(place,
                                 img.version == 6 ? PaletteFolder(place, k) : ImgFolder(place));
        case ExtractionKind::kFramePids:
            for (std::size_t n = 0; n < img.frames.size(); ++n) {
                if (isIndexFrame(img, static_cast<std::int32_t>(n)))
                    return prepareFolder(place, ImgFolder(place));
            }
            return false;
        case ExtractionKind::kTexturePngs:
        case ExtractionKind::kTextureDds:
            return !img.textures.empty() && prepareFolder(place, ImgFolder(place));
    }
    return false;
}

// Step n of the loop, once prepareLoop has made its folder.
bool loopStep(const ImgFile& img, ExtractionKind kind, std::int32_t n, std::int32_t k,
              const ExtractionPlace& place, TextureCache& cache) {
    switch (kind) {
        case ExtractionKind::kFramePngs:
            return writeFramePng(img, n, k, framePngPath(img, n, k, place), &cache);
        case ExtractionKind::kFramePids:
            return writeFramePid(img, n, framePidPath(n, place));
        case ExtractionKind::kTexturePngs:
            return writeTexturePng(img, n, texturePngPath(n, place));
        case ExtractionKind::kTextureDds:
            return writeTextureDds(img, n, textureDdsPath(n, place));
    }
    return false;
}

// Runs `step` for 0 .. count − 1 with the progress call before each, counting the results.
template <typename Step>
ExtractionCounts loop(std::size_t count, const ExtractionProgress& progress, Step&& step) {
    ExtractionCounts counts;
    const auto n = static_cast<std::uint32_t>(count);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (progress) progress(i + 1, n);
        if (step(static_cast<std::int32_t>(i))) {
            ++counts.written;
        } else {
            ++counts.skipped;
        }
    }
    return counts;
}

// One IMG's loop of `kind`, each step exactly as the single extraction.
ExtractionCounts extractAll(const ImgFile& img, ExtractionKind kind, std::int32_t k,
                            const ExtractionPlace& place, const ExtractionProgress& progress) {
    const bool ready = prepareLoop(img, kind, k, place);
    // Frames of a version-5 IMG cut their pictures out of shared textures: decode each once.
    TextureCache cache;
    return loop(extractionSteps(img, kind), progress,
                [&](std::int32_t n) { return ready && loopStep(img, kind, n, k, place, cache); });
}

}  // namespace

std::string SafePathComponent(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c == '/' || c == '\0') c = '_';
    }
    if (out.empty() || out == "." || out == "..") out.insert(0, 1, '_');
    return out;
}

std::string OutputRoot(const ExtractionPlace& place) {
    if (place.outputFolder.empty()) return "./";
    std::string root = place.outputFolder;
    if (root.back() != '/') root += '/';
    return root;
}

std::string NpkFolder(const ExtractionPlace& place) {
    return OutputRoot(place) + SafePathComponent("(NPK)" + FileNamePart(place.npkPath)) + '/';
}

std::string ImgFolder(const ExtractionPlace& place) {
    return NpkFolder(place) + SafePathComponent("(IMG)" + FileNamePart(place.imgPath)) + '/';
}

std::string PaletteFolder(const ExtractionPlace& place, std::int32_t k) {
    return ImgFolder(place) + "(CID)Palette" + std::to_string(k) + '/';
}

std::string framePngPath(const ImgFile& img, std::int32_t n, std::int32_t k,
                         const ExtractionPlace& place) {
    const std::string folder = img.version == 6 ? PaletteFolder(place, k) : ImgFolder(place);
    return folder + numbered(kFramePrefix, n, ".PNG");
}

std::string framePidPath(std::int32_t n, const ExtractionPlace& place) {
    return ImgFolder(place) + numbered(kFramePrefix, n, ".PID");
}

std::string texturePngPath(std::int32_t n, const ExtractionPlace& place) {
    return ImgFolder(place) + numbered(kTexturePrefix, n, ".PNG");
}

std::string textureDdsPath(std::int32_t n, const ExtractionPlace& place) {
    return ImgFolder(place) + numbered(kTexturePrefix, n, ".dds");
}

std::string entryFilePath(std::string_view entryName, const ExtractionPlace& place) {
    return NpkFolder(place) + SafePathComponent(SafeFileName(entryName));
}

bool extractFramePng(const ImgFile& img, std::int32_t n, std::int32_t k,
                     const ExtractionPlace& place, TextureCache* cache) {
    const std::string path = framePngPath(img, n, k, place);
    return validFrame(img, n) && prepareFolder(place, folderOf(path)) &&
           writeFramePng(img, n, k, path, cache);
}

bool extractFramePid(const ImgFile& img, std::int32_t n, const ExtractionPlace& place) {
    const std::string path = framePidPath(n, place);
    return isIndexFrame(img, n) && prepareFolder(place, folderOf(path)) &&
           writeFramePid(img, n, path);
}

bool extractTexturePng(const ImgFile& img, std::int32_t n, const ExtractionPlace& place) {
    const std::string path = texturePngPath(n, place);
    return validTexture(img, n) && prepareFolder(place, folderOf(path)) &&
           writeTexturePng(img, n, path);
}

bool extractTextureDds(const ImgFile& img, std::int32_t n, const ExtractionPlace& place) {
    const std::string path = textureDdsPath(n, place);
    return validTexture(img, n) && prepareFolder(place, folderOf(path)) &&
           writeTextureDds(img, n, path);
}

bool extractEntryFile(const NpkPack& pack, std::uint32_t index, std::string_view entryName,
                      const ExtractionPlace& place) {
    const std::string path = entryFilePath(entryName, place);
    return index < pack.count() && staysUnder(OutputRoot(place), path) &&
           prepareFolder(place, folderOf(path)) && pack.extractEntry(index, path);
}

ExtractionCounts extractAllFramePngs(const ImgFile& img, std::int32_t k,
                                     const ExtractionPlace& place,
                                     const ExtractionProgress& progress) {
    return extractAll(img, ExtractionKind::kFramePngs, k, place, progress);
}

ExtractionCounts extractAllFramePids(const ImgFile& img, const ExtractionPlace& place,
                                     const ExtractionProgress& progress) {
    return extractAll(img, ExtractionKind::kFramePids, 0, place, progress);
}

ExtractionCounts extractAllTexturePngs(const ImgFile& img, const ExtractionPlace& place,
                                       const ExtractionProgress& progress) {
    return extractAll(img, ExtractionKind::kTexturePngs, 0, place, progress);
}

ExtractionCounts extractAllTextureDds(const ImgFile& img, const ExtractionPlace& place,
                                      const ExtractionProgress& progress) {
    return extractAll(img, ExtractionKind::kTextureDds, 0, place, progress);
}

std::uint32_t extractionSteps(const ImgFile& img, ExtractionKind kind) {
    const std::size_t steps =
        kind == ExtractionKind::kFramePngs || kind == ExtractionKind::kFramePids
            ? img.frames.size()
            : img.textures.size();
    return static_cast<std::uint32_t>(steps);
}

namespace {

// Jobs whose files lie in one folder, in job order, and the steps of the longest of them.
struct JobGroup {
    std::vector<std::size_t> jobs;
    std::uint32_t steps = 0;
};

std::vector<JobGroup> groupByFolder(std::span<const ExtractionJob> jobs) {
    std::vector<JobGroup> groups;
    std::unordered_map<std::string, std::size_t> byFolder;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        if (jobs[j].steps == 0) continue;
        const auto [at, fresh] = byFolder.try_emplace(ImgFolder(jobs[j].place), groups.size());
        if (fresh) groups.emplace_back();
        JobGroup& group = groups[at->second];
        group.jobs.push_back(j);
        group.steps = std::max(group.steps, jobs[j].steps);
    }
    return groups;
}

// What the workers share about one job.
struct JobState {
    // Guards the loading of img: the first step of the job to arrive loads it, the others
    // wait. A source that throws leaves it unloaded. (Not std::call_once: a throwing callable
    // leaves the waiters of some pthread_once implementations, ThreadSanitizer's among them,
    // waiting forever.)
    std::mutex loading;
    bool loaded = false;
    std::shared_ptr<const ImgFile> img;
    bool ready = false;
    std::atomic<std::uint32_t> remaining{0};
    std::atomic<std::uint32_t> written{0};
    std::atomic<std::uint32_t> skipped{0};
};

// What one worker keeps to itself: the group it is in and a texture cache for each of the
// group's jobs. A worker's items rise, so it never comes back to a group it has left.
struct ExtractionWorker {
    std::size_t group = 0;
    bool started = false;
    std::vector<TextureCache> caches;
};

// The end of each group's items in the run of all items.
std::vector<std::uint64_t> groupEnds(const std::vector<JobGroup>& groups) {
    std::vector<std::uint64_t> ends;
    std::uint64_t end = 0;
    for (const JobGroup& group : groups)
        ends.push_back(end += group.steps);
    return ends;
}

void reportProgress(const ExtractionProgress& progress, std::uint64_t done, std::uint64_t total) {
    if (progress) progress(static_cast<std::uint32_t>(done), static_cast<std::uint32_t>(total));
}

}  // namespace

std::vector<ExtractionCounts> extractInParallel(std::span<const ExtractionJob> jobs,
                                                ExtractionKind kind, std::int32_t k,
                                                unsigned threads,
                                                const ExtractionProgress& progress) {
    const std::vector<JobGroup> groups = groupByFolder(jobs);
    const std::vector<std::uint64_t> ends = groupEnds(groups);
    std::vector<JobState> states(jobs.size());
    std::uint64_t total = 0;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        states[j].remaining.store(jobs[j].steps, std::memory_order_relaxed);
        total += jobs[j].steps;
    }

    // Item i is step n of every job of one group, in job order, so a file that two jobs would
    // write is written by one worker in the order of the jobs.
    const auto step = [&](std::uint64_t item, ExtractionWorker& worker) {
        std::size_t g = worker.group;
        while (item >= ends[g])
            ++g;
        if (!worker.started || g != worker.group) {
            worker.started = true;
            worker.group = g;
            worker.caches.clear();
            worker.caches.resize(groups[g].jobs.size());
        }
        const std::uint64_t n = item - (g == 0 ? 0 : ends[g - 1]);
        std::uint64_t finished = 0;
        for (std::size_t i = 0; i < groups[g].jobs.size(); ++i) {
            const ExtractionJob& job = jobs[groups[g].jobs[i]];
            if (n >= job.steps) continue;
            JobState& state = states[groups[g].jobs[i]];
            {
                const std::lock_guard lock(state.loading);
                if (!state.loaded) {
                    state.img = job.source ? job.source() : nullptr;
                    state.ready = state.img && prepareLoop(*state.img, kind, k, job.place);
                    state.loaded = true;
                }
            }
            const bool written =
                state.ready && loopStep(*state.img, kind, static_cast<std::int32_t>(n), k,
                                        job.place, worker.caches[i]);
            (written ? state.written : state.skipped).fetch_add(1, std::memory_order_relaxed);
            // Every other step of the job ended before this count reached zero.
            if (state.remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) state.img.reset();
            ++finished;
        }
        return finished;
    };
    runParallelSteps<ExtractionWorker>(
        ends.empty() ? 0 : ends.back(), threads, step,
        [&](std::uint64_t done) { reportProgress(progress, done, total); });

    std::vector<ExtractionCounts> counts;
    counts.reserve(jobs.size());
    for (const JobState& state : states)
        counts.push_back({state.written.load(), state.skipped.load()});
    return counts;
}

ExtractionCounts extractEntryFiles(const NpkPack& pack, std::span<const std::uint32_t> indices,
                                   std::span<const std::string> names, const ExtractionPlace& place,
                                   unsigned threads, const ExtractionProgress& progress) {
    // Entries that share a target file form one item, written in list order.
    std::vector<std::vector<std::size_t>> groups;
    std::unordered_map<std::string, std::size_t> byPath;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i >= names.size()) {
            groups.push_back({i});
            continue;
        }
        const auto [at, fresh] = byPath.try_emplace(entryFilePath(names[i], place), groups.size());
        if (fresh) groups.emplace_back();
        groups[at->second].push_back(i);
    }
    std::atomic<std::uint32_t> written{0};
    const auto step = [&](std::uint64_t item, const int&) {
        for (const std::size_t i : groups[item]) {
            if (i < names.size() && extractEntryFile(pack, indices[i], names[i], place))
                written.fetch_add(1, std::memory_order_relaxed);
        }
        return static_cast<std::uint64_t>(groups[item].size());
    };
    runParallelSteps<int>(groups.size(), threads, step, [&](std::uint64_t done) {
        reportProgress(progress, done, indices.size());
    });
    const auto all = static_cast<std::uint32_t>(indices.size());
    return {written.load(), all - written.load()};
}

}  // namespace vantor
