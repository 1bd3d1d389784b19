/*
 * Compares the archives in a folder with those in the index and reads only the ones that differ.
 * Reader threads decode the pictures and turn them into signatures, then pass each finished
 * archive through a bounded queue to a single writer thread, which does the storing and the
 * periodic commits. A failed store sets a flag that makes the readers skip the rest. The writer
 * has to be finished before the summary is completed and returned, because its thread fills in the
 * counters and the error.
 */
#include "picture_index/index_update.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <new>
#include <set>
#include <thread>

#include "containers/npk_pack.h"
#include "containers/parallel_steps.h"
#include "io/native_path.h"
#include "picture_index/archive_pictures.h"
#include "picture_index/picture_index.h"
#include "pixels/picture_signature.h"

namespace vantor {

namespace {

// One archive as a reader found it.
struct ArchiveRead {
    // Points into the list held by updatePictureIndex, which must outlive the writer.
    const FolderArchive* archive = nullptr;
    ArchiveReading reading = ArchiveReading::kRead;
    std::string failure;
    std::vector<std::string> names;
    std::vector<IndexedPicture> pictures;
};

struct NoState {};  // the readers keep nothing from one archive to the next

// Commits at least this often: a crash or a kill loses no more work than that.
constexpr auto kCommitEvery = std::chrono::milliseconds(250);
// Archives read and waiting for the writer at most (what they hold stays in memory).
constexpr std::size_t kMostWaiting = 64;

// Stores what the readers found, on a thread of its own, so that no reader waits for the
// database; the index and the summary are its alone until finish() returns.
class IndexWriter {
  public:
    IndexWriter(PictureIndex& index, IndexSummary& summary)
        : index_(index), summary_(summary), thread_([this] { run(); }) {}
    ~IndexWriter() { finish(); }
    IndexWriter(const IndexWriter&) = delete;
    IndexWriter& operator=(const IndexWriter&) = delete;

    // Hands one archive over; waits while kMostWaiting others wait.
    void put(ArchiveRead read) {
        std::unique_lock guard(lock_);
        // A failed store ends the wait as well, so that no reader stays blocked on a full queue.
        roomLeft_.wait(guard, [&] { return waiting_.size() < kMostWaiting || failed_; });
        waiting_.push_back(std::move(read));
        work_.notify_one();
    }
    // True once a store failed: reading more is in vain.
    bool failed() const {
        const std::scoped_lock guard(lock_);
        return failed_;
    }
    // Stores what was handed over, commits and ends the thread.
    void finish() {
        {
            // Set under the lock, so the writer cannot check the flag and then miss the wake-up
            // that follows.
            const std::scoped_lock guard(lock_);
            closed_ = true;
        }
        work_.notify_one();
        // The destructor calls this again after an explicit finish(); the thread is then no longer
        // joinable and is not joined twice.
        if (thread_.joinable()) thread_.join();
    }

  private:
    // An exception leaving a thread's function would end the program, so running out of memory is
    // turned into an error of the summary here.
    void run() {
        try {
            drain();
        } catch (const std::bad_alloc&) {
            summary_.error = "out of memory";
            const std::scoped_lock guard(lock_);
            failed_ = true;
            roomLeft_.notify_all();
        }
    }

    void drain() {
        auto lastCommit = std::chrono::steady_clock::now();
        // This transaction stays open across many archives; the stores below nest in it instead of
        // committing one by one.
        PictureIndex::Batch batch(index_);
        for (;;) {
            ArchiveRead read;
            {
                std::unique_lock guard(lock_);
                work_.wait(guard, [&] { return !waiting_.empty() || closed_; });
                // Being closed is not enough to end the loop: the queue must be empty too, so
                // archives handed over before finish() are still taken out.
                if (waiting_.empty()) break;
                read = std::move(waiting_.front());
                waiting_.pop_front();
            }
            roomLeft_.notify_one();
            // Stored without holding the lock, so readers can go on queueing while the database
            // works.
            bool written = store(read);
            if (written && std::chrono::steady_clock::now() - lastCommit >= kCommitEvery) {
                written = batch.commit();
                lastCommit = std::chrono::steady_clock::now();
            }
            if (!written) fail();
        }
        if (summary_.error.empty() && !batch.commit()) fail();
    }

    bool store(const ArchiveRead& read) {
        // After an error the remaining archives are only taken off the queue. True is returned
        // because the failure has been reported already.
        if (!summary_.error.empty()) return true;
        const FolderArchive& a = *read.archive;
        if (read.reading == ArchiveReading::kFailed) {
            ++summary_.failed;
            summary_.failures.emplace_back(a.path, read.failure);
            return index_.storeFailure(a.path, a.size, a.modified, read.failure);
        }
        ++summary_.read;
        summary_.pictures += read.pictures.size();
        return index_.storeArchive(a.path, a.size, a.modified, read.names, read.pictures);
    }

    void fail() {
        // The first error is kept; later ones do not replace it.
        if (summary_.error.empty()) summary_.error = index_.lastError();
        const std::scoped_lock guard(lock_);
        failed_ = true;
        roomLeft_.notify_all();
    }

    PictureIndex& index_;
    IndexSummary& summary_;
    mutable std::mutex lock_;  // guards waiting_, closed_ and failed_
    std::condition_variable work_, roomLeft_;
    std::deque<ArchiveRead> waiting_;
    bool closed_ = false;
    bool failed_ = false;
    std::thread thread_;  // last: started once the members it uses are there
};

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
        // The file's own error code is used, not the walk's: a file that vanishes after it was
        // listed is left out, and the walk goes on.
        if (!it->is_regular_file(fileError)) continue;
        FolderArchive a;
        a.size = it->file_size(fileError);
        if (fileError) continue;
        a.modified =
            static_cast<std::int64_t>(it->last_write_time(fileError).time_since_epoch().count());
        if (fileError) continue;
        // The generic form has '/' on every platform, so the path can serve as the key in the
        // index. It is copied byte by byte because the UTF-8 string has another character type.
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
        // A known archive of 100 bytes with tick 5 is skipped while both numbers are the same; 101
        // bytes or tick 6 puts it on the list, even if it failed before.
        if (k == known.end() || k->second.size != a.size || k->second.modified != a.modified) {
            // The pointer stays valid because `listed` is not changed after this.
            todo.push_back(&a);
            total += a.size;
        } else if (k->second.failure) {
            ++summary.failed;
            summary.failures.emplace_back(a.path, *k->second.failure);
        } else {
            ++summary.unchanged;
        }
    }
    for (const auto& [path, archive] : known) {
        // Done on this thread before the writer exists, as the index belongs to the writer from
        // then on.
        if (present.count(path) == 0 && index.removeArchive(path)) ++summary.removed;
    }
    {
        IndexWriter writer(index, summary);
        const auto step = [&](std::uint64_t item, NoState&) {
            const FolderArchive& a = *todo[item];
            // Skipped archives return their size just as those that were read do.
            if (stop.stop_requested() || writer.failed()) return a.size;
            ArchiveRead read;
            read.archive = &a;
            read.reading = readArchivePictures(
                utf8Path(nativePath(folder) / nativePath(a.path)), stop, read.names,
                [&](const PicturePlace& place, const PixelMatrix& picture) {
                    // The signature is made here, on the reader's thread, and the pixels are not
                    // kept, so a waiting archive holds only places, signatures and names.
                    read.pictures.push_back({place, signPicture(picture)});
                },
                read.failure);
            // A half-read archive is dropped. Its row in the index, if it has one, still shows the
            // old size and time, so the next update reads it again.
            if (read.reading == ArchiveReading::kStopped) return a.size;
            writer.put(std::move(read));
            return a.size;
        };
        std::uint64_t archivesDone = 0;  // the done calls never overlap
        runParallelSteps<NoState>(todo.size(), threads, step, [&](std::uint64_t done) {
            ++archivesDone;
            if (progress) progress({done, total, archivesDone, todo.size()});
        });
    }  // the writer stores the rest and commits here
    summary.stopped = stop.stop_requested();
    // Failures known from before come first and those of the readers follow in the order they were
    // stored, so sorting is needed to get them by path.
    std::sort(summary.failures.begin(), summary.failures.end());
    return summary;
}

}  // namespace vantor
