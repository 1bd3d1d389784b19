#pragma once
// PictureIndex: the SQLite file that remembers, for one folder of archives, every frame and
// texture of every IMG: where it is, its size and its signature. One row per archive, its
// pictures packed in two blobs (signatures apart from places), so that loading millions of
// signatures for a search reads only them: 32 bytes per picture and the entry names.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pixels/picture_signature.h"

struct sqlite3;

namespace vantor {

// Where a picture is inside its archive.
struct PicturePlace {
    std::uint32_t entry = 0;   // the entry's position in the archive
    std::uint32_t number = 0;  // the frame's number, or the texture's
    bool texture = false;      // a texture of a version-5 IMG, not a frame
    std::uint32_t width = 0, height = 0;

    bool operator==(const PicturePlace&) const = default;
};

struct IndexedPicture {
    PicturePlace place;
    PictureSignature signature;
};

// What the index remembers of one archive file.
struct IndexedArchive {
    std::uint64_t size = 0;
    std::int64_t modified = 0;           // the file's modification time, in the file system's ticks
    std::optional<std::string> failure;  // why it could not be indexed; nullopt when indexed
};

class PictureIndex {
  public:
    PictureIndex();
    ~PictureIndex();
    PictureIndex(PictureIndex&&) noexcept;
    PictureIndex& operator=(PictureIndex&&) noexcept;

    // Opens the index file at `path`, creating it (and its folder) when missing; a file that is
    // no index of this program's kind, or is damaged, is made anew (it holds nothing that
    // cannot be rebuilt). False, with the database's reason in `error`, when it can be neither
    // opened nor created, or another program holds it longer than 10 s.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return db_ != nullptr; }

    // Every archive the index knows, by its path relative to the folder ('/' between names).
    std::map<std::string, IndexedArchive> archives() const;

    // Replaces what the index holds of archive `path` by its entries' names (GBK, as stored)
    // and its pictures, in one transaction (or the one `Batch` holds open). False when the
    // database could not be written.
    bool storeArchive(const std::string& path, std::uint64_t size, std::int64_t modified,
                      std::span<const std::string> entryNames,
                      std::span<const IndexedPicture> pictures);
    // Remembers that archive `path`, of this size and time, could not be indexed, and why.
    bool storeFailure(const std::string& path, std::uint64_t size, std::int64_t modified,
                      const std::string& reason);
    // Forgets archive `path` (gone from the folder).
    bool removeArchive(const std::string& path);

    // Calls `each(archive id, signatures)` for every indexed archive in id order; the span
    // holds the archive's pictures' signatures in the order they were stored. False when the
    // database could not be read.
    bool forEachSignatures(
        const std::function<void(std::int64_t, std::span<const PictureSignature>)>& each) const;

    // Picture `k` of archive `id` (in stored order), its archive's path and its entry's name;
    // nullopt when there is none.
    struct Located {
        std::string archive;  // relative to the folder
        std::string entryName;
        PicturePlace place;
    };
    std::optional<Located> locate(std::int64_t id, std::uint32_t k) const;

    // Pictures and archives indexed, and the file's size in bytes.
    std::uint64_t pictureCount() const;
    std::uint64_t fileBytes() const;

    // Holds one transaction open over many stores (far faster when writing many small
    // archives at once); commits at its end.
    class Batch {
      public:
        explicit Batch(PictureIndex& index);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Commits what was stored so far and starts a new transaction; false on failure.
        bool commit();

      private:
        PictureIndex& index_;
        bool open_;
    };

    // The database's message for the last failed call.
    std::string lastError() const;

  private:
    bool execute(const char* sql) const;
    // Inserts or updates the archive's row (a failure, or its places) and forgets its entry
    // names; its id, or nullopt when the database could not be written.
    std::optional<std::int64_t> putArchive(const std::string& path, std::uint64_t size,
                                           std::int64_t modified, const std::string* failure,
                                           std::span<const std::uint8_t> places);
    bool begin();
    bool end(bool commit);
    // Opens the file and makes its tables when it is new: kForeign when it is no index of this
    // layout (or no database, or damaged), kBusy when another program holds it, kFailed when
    // it cannot be opened.
    enum class Opening { kOpened, kForeign, kBusy, kFailed };
    Opening connect(const std::string& path, std::string& error);

    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> db_;
    int batchDepth_ = 0;
};

// The file that holds the index of `folder`, in the user's cache folder: one per folder,
// named by a digest of the folder's absolute path.
std::string pictureIndexPath(const std::string& folder);

}  // namespace vantor
