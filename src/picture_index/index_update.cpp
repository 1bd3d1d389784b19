#include "picture_index/index_update.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>

#include "containers/npk_pack.h"
#include "containers/parallel_steps.h"
#include "io/native_path.h"
#include "picture_index/archive_pictures.h"
#include "picture_index/picture_index.h"
#include "pixels/picture_signature.h"

namespace vantor {

namespace {

// What one indexing thread keeps from archive to archive.
struct Reader {
    std::vector<std::string> names;
    std::vector<IndexedPicture> pictures;
};

// Commits at least this often: a crash or a kill loses no more work than that.
constexpr auto kCommitEvery = std::chrono::milliseconds(250);

}  // namespace

std::vector<FolderArchive> listFolderArchives(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<FolderArchive> found;
    const fs::path root = nativePath(folder);
    std::error_code ec;
    for (fs::recursive_directory_iterator
             it(root, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        if (!hasNpkExtension(utf8Path(it->path().filename()))) continue;
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        FolderArchive a;
        a.size = it->file_size(fileError);
        if (fileError) continue;
        a.modified =
            static_cast<std::int64_t>(it->last_write_time(fileError).time_since_epoch().count());
        if (fileError) continue;
        const std::u8string relative = it->path().lexically_relative(root).generic_u8string();
        a.path.assign(relative.begin(), relative.end());
        found.push_back(std::move(a));
    }
    std::sort(found.begin(), found.end(),
              [](const FolderArchive& a, const FolderArchive& b) { return a.path < b.path; });
    return found;
}

IndexSummary updatePictureIndex(const std::string& folder, PictureIndex& index, unsigned threads,
                                std::stop_token stop, const IndexProgress& progress) {
    IndexSummary summary;
    const std::map<std::string, IndexedArchive> known = index.archives();
    const std::vector<FolderArchive> listed = listFolderArchives(folder);

    std::set<std::string> present;
    std::vector<const FolderArchive*> todo;
    std::uint64_t total = 0;
    for (const FolderArchive& a : listed) {
        present.insert(a.path);
        const auto k = known.find(a.path);
        if (k == known.end() || k->second.size != a.size || k->second.modified != a.modified) {
            todo.push_back(&a);
            total += a.size;
        } else if (k->second.failure) {
            ++summary.failed;
            summary.failures.emplace_back(a.path, *k->second.failure);
        } else {
            ++summary.unchanged;
        }
    }
    std::mutex lock;  // guards the index, the summary and the commit clock
    PictureIndex::Batch batch(index);
    for (const auto& [path, archive] : known) {
        if (present.count(path) == 0 && index.removeArchive(path)) ++summary.removed;
    }
    auto lastCommit = std::chrono::steady_clock::now();

    const auto step = [&](std::uint64_t item, Reader& reader) -> std::uint64_t {
        const FolderArchive& a = *todo[item];
        if (stop.stop_requested()) return a.size;
        {
            const std::scoped_lock guard(lock);
            if (!summary.error.empty()) return a.size;
        }
        reader.pictures.clear();
        std::string failure;
        const ArchiveReading reading = readArchivePictures(
            utf8Path(nativePath(folder) / nativePath(a.path)), stop, reader.names,
            [&](const PicturePlace& place, const PixelMatrix& picture) {
                reader.pictures.push_back({place, signPicture(picture)});
            },
            failure);
        const std::scoped_lock guard(lock);
        if (reading == ArchiveReading::kStopped || !summary.error.empty()) return a.size;
        bool written;
        if (reading == ArchiveReading::kFailed) {
            written = index.storeFailure(a.path, a.size, a.modified, failure);
            ++summary.failed;
            summary.failures.emplace_back(a.path, failure);
        } else {
            written = index.storeArchive(a.path, a.size, a.modified, reader.names, reader.pictures);
            ++summary.read;
            summary.pictures += reader.pictures.size();
        }
        const auto now = std::chrono::steady_clock::now();
        if (written && now - lastCommit >= kCommitEvery) {
            written = batch.commit();
            lastCommit = now;
        }
        if (!written) summary.error = index.lastError();
        return a.size;
    };
    runParallelSteps<Reader>(todo.size(), threads, step, [&](std::uint64_t done) {
        if (progress) progress(done, total);
    });
    if (summary.error.empty() && !batch.commit()) summary.error = index.lastError();
    summary.stopped = stop.stop_requested();
    std::sort(summary.failures.begin(), summary.failures.end());
    return summary;
}

}  // namespace vantor
