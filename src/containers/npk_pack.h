#pragma once
// NpkPack: an NPK archive (or mix plan) in memory, kept as its four file sections so that
// saving is a plain concatenation.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/byte_stream.h"

namespace vantor {

struct ImgFile;
class ByteSource;
struct DataOrigin;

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
    // The file image into the unallocated `dest`; true.
    bool save(ByteStream& dest) const;
    // Back to the default state; true.
    bool release();

    // The edits keep offsets, header, index and digest consistent. Indices are normalised
    // (negative ones count from the end, too large ones clamp). They fail only on an archive
    // without entries (remove/replace/rename) or when the result would pass the format's
    // 4 GiB limit; nothing changes then.
    bool appendImg(const ImgFile& img, std::string_view name);
    bool insertImg(std::int64_t index, const ImgFile& img, std::string_view name);
    bool removeEntry(std::int64_t index);
    bool replaceImg(std::int64_t index, const ImgFile& img);
    bool renameEntry(std::int64_t index, std::string_view name);
    // The same edits with the entry's bytes given directly (an IMG's serialised form).
    bool insertBytes(std::int64_t index, const ByteStream& bytes, std::string_view name);
    bool replaceBytes(std::int64_t index, const ByteStream& bytes);

    // Parses entry `index` as an IMG; false when out of range or not an IMG.
    bool loadEntryImg(std::uint32_t index, ImgFile& img) const;
    // The entry's bytes (fewer when the data section ends first); empty when out of range.
    ByteStream entryBytes(std::uint32_t index) const;
    // Writes the entry's bytes to a file; false when out of range or the file cannot be written.
    bool extractEntry(std::int64_t index, const std::string& path) const;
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
    const ByteStream& data() const { return data_; }

    friend bool openFile(NpkPack& pack, const std::string& path);
    friend bool saveFile(const NpkPack& pack, const std::string& path);

  private:
    bool loadFrom(ByteSource& source);
    std::uint64_t prefixLength() const;
    std::uint64_t dataPosition(const NpkEntry& e) const;
    std::uint64_t fileLength() const;
    void rebuildHeader();
    void rebuildIndex();
    void rebuildDigest();
    std::int64_t normaliseIndex(std::int64_t index) const;

    std::vector<NpkEntry> entries_;
    ByteStream header_, index_, digest_, data_;
    // The file range the data section still equals since it was opened, if any: saving then
    // copies it file to file instead of through memory.
    std::shared_ptr<const DataOrigin> dataOrigin_;
};

// Loads an archive file into the pack, which changes only on success; false when the file
// cannot be read or the magic is wrong. A large data section is mapped from the file rather
// than copied (see ByteStream::mapFileRange), so opening costs no copy of the file.
bool openFile(NpkPack& pack, const std::string& path);
// Writes the archive crash-safe (temporary file renamed over the target); false on failure,
// the old file then stays as it was.
bool saveFile(const NpkPack& pack, const std::string& path);

// SHA-256 over the header and index cut down to a multiple of 17 bytes: a fresh 32-byte stream.
ByteStream indexDigest(const ByteStream& header, const ByteStream& index);

// Reads only the header, the index and the first 28 bytes of each entry of an archive file;
// false when the file cannot be read or the magic is wrong.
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
