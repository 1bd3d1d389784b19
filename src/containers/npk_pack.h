#pragma once
// NpkPack: an NPK archive (or mix plan): its header, index and digest in memory, and per entry
// where its bytes are (a range of the archive file, or new bytes in memory).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "containers/entry_content.h"
#include "io/byte_stream.h"

namespace vantor {

struct ImgFile;
class ByteSource;

// Why saveFile failed: the new file could not be written; a file the entries are read from
// changed since it was opened (no save can take its bytes); or the target is the opened file
// and another program changed or replaced it (saving elsewhere still works); or the pack holds
// no archive (neither created nor loaded), whose file could not be read back.
enum class SaveError { kNone, kCannotWrite, kSourceChanged, kTargetChanged, kNoArchive };

// Why openFile failed.
enum class OpenError {
    kNone,
    kCannotRead,    // the file cannot be opened or read
    kNotAnArchive,  // no archive magic at its start
    kIndexCut,      // the header or the index it counts runs past the end of the file
};
// True when a file name ends in ".npk" in any letter case (the game's end in ".NPK").
bool hasNpkExtension(std::string_view fileName);

// A one-line message for an open failure.
const char* openErrorText(OpenError why);

struct NpkEntry {
    std::uint32_t offset = 0;  // absolute file offset of the entry's bytes
    std::uint32_t length = 0;
    std::string name;  // raw bytes as stored (GBK in the game's archives)

    bool operator==(const NpkEntry&) const = default;
};

// What scanFile reports of one entry.
struct NpkScanEntry {
    NpkEntry entry;
    std::uint32_t version = 0;  // the IMG version at the entry, 0 when it is not an IMG
};

inline constexpr std::string_view kNpkMagic = "NeoplePack_Bill";
inline constexpr std::uint32_t kNpkHeaderSize = 20;
inline constexpr std::uint32_t kNpkRecordSize = 264;
inline constexpr std::uint32_t kNpkDigestSize = 32;
inline constexpr std::uint32_t kNpkNameSize = 256;

class NpkPack {
  public:
    // An empty archive (20-byte header, digest of its first 17 bytes); true.
    bool create();
    // Reads an archive image from the stream's first byte; false when the magic is wrong.
    // A truncated archive loads what is there; entries are the index records wholly present.
    bool load(const ByteStream& source);
    // The file image into the unallocated `dest`; false when an entry's bytes cannot be read
    // any more (its archive file was shortened by another program).
    bool save(ByteStream& dest) const;
    // Back to the default state; true.
    bool release();

    // The edits keep offsets, header, index and digest consistent. Indices are normalised
    // (negative ones count from the end, too large ones clamp). They fail only on an archive
    // without entries (remove/replace/rename) or when the result would pass the format's
    // 4 GiB limit; nothing changes then. Entries are read through their own offset and length,
    // so archives whose entries are out of order, overlap or leave gaps edit safely: after the
    // first edit the entries are laid out back to back in index order (shared bytes become
    // separate copies, bytes no entry holds are dropped).
    bool appendImg(const ImgFile& img, std::string_view name);
    bool insertImg(std::int64_t index, const ImgFile& img, std::string_view name);
    bool removeEntry(std::int64_t index);
    bool replaceImg(std::int64_t index, const ImgFile& img);
    bool renameEntry(std::int64_t index, std::string_view name);
    // The same edits with the entry's bytes given directly (an IMG's serialised form).
    bool insertBytes(std::int64_t index, const ByteStream& bytes, std::string_view name);
    bool replaceBytes(std::int64_t index, const ByteStream& bytes);
    // The same edits with bytes taken from entryContent() (of this or another archive), which
    // costs no copy of them.
    bool insertContent(std::int64_t index, EntryContent content, std::string_view name);
    bool replaceContent(std::int64_t index, EntryContent content);
    // Removes every listed entry (each below count, repeats allowed) in one step; false, and
    // nothing changes, when the list is empty or an index is out of range.
    bool removeEntries(std::span<const std::uint32_t> indices);
    // Reorders the entries: new entry k is old entry order[k]; false, and nothing changes,
    // unless `order` lists every index once.
    bool reorder(std::span<const std::uint32_t> order);

    // Parses entry `index` as an IMG; false when out of range, unreadable or not an IMG.
    bool loadEntryImg(std::uint32_t index, ImgFile& img) const;
    // Entry `index`'s bytes into `dest`; false (with a message in *error when given) when out
    // of range or when its archive file was shortened or changed since it was opened.
    bool readEntry(std::uint32_t index, ByteStream& dest, std::string* error = nullptr) const;
    // The entry's bytes (fewer when the archive ended first); empty when out of range or
    // unreadable (see readEntry).
    ByteStream entryBytes(std::uint32_t index) const;
    // Where the entry's bytes are, as a cheap value (empty when out of range).
    EntryContent entryContent(std::uint32_t index) const;
    // True when the archive holds every byte its index gives entry `index`; false when the file
    // ends (or its data section starts) inside them — a damaged entry — or when out of range.
    bool entryWhole(std::uint32_t index) const;
    // Writes the entry's bytes to a file; false when out of range, unreadable, cut short by the
    // archive's end (damaged) or the file cannot be written. *systemError (when given) receives
    // the system's error number of a failed write, 0 for the other failures.
    bool extractEntry(std::int64_t index, const std::string& path,
                      int* systemError = nullptr) const;
    // First entry whose name contains `text` (and not `excluded`); false when none.
    bool findEntry(std::string_view text, std::uint32_t& index) const;
    bool findEntryExcluding(std::string_view text, std::string_view excluded,
                            std::uint32_t& index) const;

    std::uint32_t count() const { return static_cast<std::uint32_t>(entries_.size()); }
    const std::vector<NpkEntry>& entries() const { return entries_; }
    const NpkEntry& entry(std::uint32_t index) const { return entries_[index]; }
    const ByteStream& header() const { return header_; }
    const ByteStream& index() const { return index_; }
    const ByteStream& digest() const { return digest_; }
    // Size in bytes of the file a save writes.
    std::uint64_t fileLength() const;

    friend bool openFile(NpkPack& pack, const std::string& path, OpenError* why);
    friend bool saveFile(NpkPack& pack, const std::string& path, SaveError* why, int* systemError);

  private:
    // Many edits at once rebuild the layout once: see NpkBatchEdit.
    friend class NpkBatchEdit;
    bool loadFrom(ByteSource& source);
    std::int64_t normaliseIndex(std::int64_t index) const;
    bool fits(std::uint64_t entries, std::uint64_t dataLength) const;
    // After an edit: drops the unchanged source image and lays the entries out again.
    void edited();
    void relayout();

    std::vector<NpkEntry> entries_;
    std::vector<EntryContent> contents_;  // parallel to entries_
    ByteStream header_, index_, digest_;
    std::uint64_t dataLength_ = 0;  // sum of the contents' lengths
    // Everything after the digest as opened, while nothing changed: saving then reproduces
    // the file, gaps and shared bytes included.
    std::optional<EntryContent> sourceData_;
    // The file the archive was opened from (or last saved to), to notice another program
    // replacing it before a save over it.
    std::shared_ptr<const SourceFile> source_;
    int batchDepth_ = 0;
};

// Within its lifetime the pack's edits skip rebuilding offsets, header, index and digest,
// which happens once at its end: many entries changed in one command cost one rebuild.
// Offsets, header, index and digest are stale meanwhile; names and counts are current.
class NpkBatchEdit {
  public:
    explicit NpkBatchEdit(NpkPack& pack) : pack_(pack) { ++pack_.batchDepth_; }
    ~NpkBatchEdit() {
        if (--pack_.batchDepth_ == 0) pack_.relayout();
    }
    NpkBatchEdit(const NpkBatchEdit&) = delete;
    NpkBatchEdit& operator=(const NpkBatchEdit&) = delete;

  private:
    NpkPack& pack_;
};

// Loads an archive file into the pack, which changes only on success; false (the reason in
// *why when given) when the file cannot be read, the magic is wrong or the file ends before the
// header and the index it counts: such an archive is damaged, and saving what little of it
// loads would throw the rest away. Only the header and index are read; entries are read from
// the file when needed, so opening costs no copy of the data.
bool openFile(NpkPack& pack, const std::string& path, OpenError* why);
bool openFile(NpkPack& pack, const std::string& path);
// Writes the archive crash-safe (temporary file renamed over the target): the header and index,
// then the entries, unchanged ones copied file to file. False on failure (the reason in *why
// when given), the old file then stays as it was. It refuses when a file the entries are read
// from changed since it was opened (kSourceChanged), or when the target is the file the archive
// came from and another program replaced or changed it meanwhile (kTargetChanged: save under
// another name). After a save the pack reads its entries from the new file.
// For kCannotWrite, *systemError (when given) receives the system's error number (0 when none
// is known).
bool saveFile(NpkPack& pack, const std::string& path, SaveError* why = nullptr,
              int* systemError = nullptr);
// A one-line message for a save failure.
const char* saveErrorText(SaveError why);
// The same with the system's reason of a kCannotWrite, e.g. "cannot write file: No space left on
// device".
std::string saveFailureText(SaveError why, int systemError);

// SHA-256 over the header and index cut down to a multiple of 17 bytes: a fresh 32-byte stream.
ByteStream indexDigest(const ByteStream& header, const ByteStream& index);

// Reads only the header, the index and the first 28 bytes of each entry of an archive file;
// false when the file cannot be read, the magic is wrong or the index is cut (as openFile).
bool scanFile(const std::string& path, std::vector<NpkScanEntry>& entries);
// The same, asking `stop(scanned, count)` before each entry is read (scanned entries so far,
// entries in all): when it returns true the scan ends there and returns false, `entries`
// holding the entries scanned so far.
using ScanStop = std::function<bool(std::uint32_t scanned, std::uint32_t count)>;
bool scanFile(const std::string& path, std::vector<NpkScanEntry>& entries, const ScanStop& stop);
// The same, keeping only the entries whose name `wanted` accepts; the others are left out and
// their data is never read, so a search by name reads little more than the index. `stop` then
// counts wanted entries only.
using ScanFilter = std::function<bool(std::string_view name)>;
bool scanFile(const std::string& path, std::vector<NpkScanEntry>& entries, const ScanStop& stop,
              const ScanFilter& wanted);

}  // namespace vantor
