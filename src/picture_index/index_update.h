#pragma once
// Bringing the picture index of a folder up to date: the archives that are new or changed
// (by size or modification time) are read on every core, the ones gone are forgotten, the
// others are not opened at all.

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace vantor {

class PictureIndex;

// Every archive (*.npk, any case) under `folder`, its subfolders included (links to folders
// are not followed), by its path relative to the folder with '/' between names, sorted.
struct FolderArchive {
    std::string path;  // relative
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // the file system's ticks
};
std::vector<FolderArchive> listFolderArchives(const std::string& folder);

struct IndexSummary {
    std::uint64_t read = 0;       // archives read now and indexed
    std::uint64_t unchanged = 0;  // archives indexed before and not read again
    std::uint64_t failed = 0;     // archives that cannot be indexed (now or, unchanged, before)
    std::uint64_t removed = 0;    // archives gone from the folder, forgotten
    std::uint64_t pictures = 0;   // pictures of the archives read now
    // Each archive that cannot be indexed, with the reason, sorted by path.
    std::vector<std::pair<std::string, std::string>> failures;
    bool stopped = false;  // stopped on request: what was read until then is kept
    std::string error;     // the index could not be written; empty otherwise
};

// How far an update is: bytes and archives of those to read, done and in all. Reported from
// the indexing threads one at a time, after each archive; the numbers never fall.
struct IndexStep {
    std::uint64_t bytesDone = 0, bytes = 0;
    std::uint64_t archivesDone = 0, archives = 0;
};
using IndexProgress = std::function<void(const IndexStep&)>;

// Updates `index` (opened for `folder`) with `threads` threads (0 counts as 1). What is read
// is committed as it goes, so a stop, a crash or a cancel loses at most the archives being
// read; the next update starts where this one ended. A damaged archive is remembered with
// its reason and not read again until it changes.
IndexSummary updatePictureIndex(const std::string& folder, PictureIndex& index, unsigned threads,
                                std::stop_token stop, const IndexProgress& progress);

}  // namespace vantor
