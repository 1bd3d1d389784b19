#include "containers/npk_pack.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>

#include "containers/atomic_file.h"
#include "containers/img_file.h"
#include "containers/npk_name_key.h"

namespace vantor {

// Where an archive is read from: a stream in memory or a file read piece by piece, so that
// opening a file needs no second copy of its data.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Replaces dest's content with the bytes [offset, offset + n) clamped to the source.
    virtual void read(std::uint64_t offset, std::uint64_t n, ByteStream& dest) = 0;
    // The file range that holds these bytes, when the source is a file.
    virtual std::shared_ptr<const DataOrigin> origin(std::uint64_t, std::uint64_t) const {
        return nullptr;
    }
};

// An open archive file and the range of it that a data section was read from.
struct DataOrigin {
    std::shared_ptr<const OpenFile> file;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

namespace {

constexpr std::uint64_t kMaxArchiveSize = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kMapThreshold = 1u << 20;

class StreamSource final : public ByteSource {
  public:
    explicit StreamSource(const ByteStream& s) : s_(s) {}
    std::uint64_t size() const override { return s_.length(); }
    void read(std::uint64_t offset, std::uint64_t n, ByteStream& dest) override {
        offset = std::min(offset, size());
        n = std::min(n, size() - offset);
        dest.release();
        dest.allocate(n);
        dest.appendBytes(s_.bytes().subspan(offset, n));
    }

  private:
    const ByteStream& s_;
};

class FileSource final : public ByteSource {
  public:
    explicit FileSource(const std::string& path) : file_(std::make_shared<const OpenFile>(path)) {
        const std::int64_t size = file_->isOpen() ? regularFileSize(file_->fd()) : -1;
        if (size < 0) {
            file_.reset();
        } else {
            size_ = static_cast<std::uint64_t>(size);
        }
    }

    bool isOpen() const { return file_ != nullptr; }
    std::uint64_t size() const override { return size_; }
    void read(std::uint64_t offset, std::uint64_t n, ByteStream& dest) override {
        offset = std::min(offset, size_);
        n = std::min(n, size_ - offset);
        if (n >= kMapThreshold) {
            // Large ranges (an archive's data) are mapped rather than copied into memory.
            dest = ByteStream::mapFileRange(file_->fd(), offset, n);
            if (dest.isAllocated()) return;
        }
        dest.release();
        dest.allocate(n);
        const auto room = dest.grow(n);
        std::uint64_t got = 0;
        while (got < n) {
            const ssize_t r =
                pread(file_->fd(), room.data() + got, n - got, static_cast<off_t>(offset + got));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            got += static_cast<std::uint64_t>(r);
        }
        dest.truncate(got);
    }
    std::shared_ptr<const DataOrigin> origin(std::uint64_t offset,
                                             std::uint64_t length) const override {
        return std::make_shared<const DataOrigin>(DataOrigin{file_, offset, length});
    }

    // For scanning: small reads far apart, which gain nothing from reading ahead.
    void adviseRandomReads() { posix_fadvise(file_->fd(), 0, 0, POSIX_FADV_RANDOM); }
    // Like read() for a small range, but only when its bytes are in memory already; false when
    // reading them would wait for storage (or the system cannot tell): use read() then.
    bool readCached(std::uint64_t offset, std::uint64_t n, ByteStream& dest) {
        offset = std::min(offset, size_);
        n = std::min(n, size_ - offset);
        dest.release();
        dest.allocate(n);
        if (n == 0) return true;
        iovec v{dest.grow(n).data(), n};
        return preadv2(file_->fd(), &v, 1, static_cast<off_t>(offset), RWF_NOWAIT) ==
               static_cast<ssize_t>(n);
    }
    // Starts fetching n bytes at each entry in the background, so that reading them one by
    // one does not wait for each in turn.
    void prefetch(std::span<const NpkEntry> entries, std::uint64_t n) {
        for (const NpkEntry& e : entries)
            posix_fadvise(file_->fd(), static_cast<off_t>(e.offset), static_cast<off_t>(n),
                          POSIX_FADV_WILLNEED);
    }

  private:
    std::shared_ptr<const OpenFile> file_;
    std::uint64_t size_ = 0;
};

// The 15 magic characters and their terminating zero.
bool hasNpkMagic(const ByteStream& header) {
    return header.length() >= 16 &&
           std::memcmp(header.bytes().data(), kNpkMagic.data(), kNpkMagic.size() + 1) == 0;
}

// Index records wholly present in the index bytes, names unmasked; only those whose name
// `wanted` accepts when it is given.
std::vector<NpkEntry> decodeIndex(const ByteStream& index, const ScanFilter& wanted = nullptr) {
    const std::uint64_t n = index.length() / kNpkRecordSize;
    std::vector<NpkEntry> entries;
    entries.reserve(n);
    std::uint8_t field[kNpkNameSize];
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t at = i * kNpkRecordSize;
        NpkEntry e;
        e.offset = index.u32At(at);
        e.length = index.u32At(at + 4);
        std::memcpy(field, index.bytes().data() + at + 8, kNpkNameSize);
        applyNameKey(field);
        const void* zero = std::memchr(field, 0, kNpkNameSize);
        const std::size_t len =
            zero ? static_cast<const std::uint8_t*>(zero) - field : kNpkNameSize;
        const std::string_view name(reinterpret_cast<const char*>(field), len);
        if (wanted && !wanted(name)) continue;
        e.name = name;
        entries.push_back(std::move(e));
    }
    return entries;
}

// The name field of an index record: the name's bytes (at most 256), zero padded, masked.
void appendNameField(ByteStream& index, std::string_view name) {
    std::uint8_t field[kNpkNameSize] = {};
    std::memcpy(field, name.data(), std::min<std::size_t>(name.size(), kNpkNameSize));
    applyNameKey(field);
    index.appendBytes(field);
}

}  // namespace

ByteStream indexDigest(const ByteStream& header, const ByteStream& index) {
    const std::uint64_t total = (header.length() + index.length()) / 17 * 17;
    const std::uint64_t fromHeader = std::min(total, header.length());
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int mdLength = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), header.bytes().data(), fromHeader) != 1 ||
        EVP_DigestUpdate(ctx.get(), index.bytes().data(), total - fromHeader) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), md, &mdLength) != 1) {
        throw std::bad_alloc();  // libcrypto fails here only when it cannot allocate
    }
    ByteStream out(kNpkDigestSize);
    out.appendBytes({md, mdLength});
    return out;
}

bool NpkPack::create() {
    release();
    header_.allocate(64);
    header_.appendText(kNpkMagic);
    header_.appendByte(0);
    header_.appendU32(0);
    index_.allocate(64);
    digest_ = indexDigest(header_, index_);
    data_.allocate(64);
    return true;
}

bool NpkPack::loadFrom(ByteSource& source) {
    source.read(0, kNpkHeaderSize, header_);
    if (!hasNpkMagic(header_)) return false;
    const std::uint64_t count = header_.u32At(16);
    source.read(kNpkHeaderSize, count * kNpkRecordSize, index_);
    const std::uint64_t digestAt = kNpkHeaderSize + index_.length();
    source.read(digestAt, kNpkDigestSize, digest_);
    const std::uint64_t dataAt = digestAt + digest_.length();
    source.read(dataAt, source.size() - std::min(dataAt, source.size()), data_);
    dataOrigin_ = source.origin(dataAt, data_.length());
    entries_ = decodeIndex(index_);
    return true;
}

bool NpkPack::load(const ByteStream& source) {
    StreamSource s(source);
    return loadFrom(s);
}

bool openFile(NpkPack& pack, const std::string& path) {
    FileSource file(path);
    if (!file.isOpen()) return false;
    NpkPack fresh;  // the caller's pack changes only on success
    if (!fresh.loadFrom(file)) return false;
    pack = std::move(fresh);
    return true;
}

bool NpkPack::save(ByteStream& dest) const {
    dest.allocate(fileLength() + 100);
    for (const ByteStream* s : {&header_, &index_, &digest_, &data_})
        dest.appendBytes(s->bytes());
    return true;
}

bool saveFile(const NpkPack& pack, const std::string& path) {
    AtomicFile file(path);
    if (!file.isOpen()) return false;
    for (const ByteStream* s : {&pack.header(), &pack.index(), &pack.digest()}) {
        if (!file.write(s->bytes())) return false;
    }
    if (const DataOrigin* origin = pack.dataOrigin_.get()) {
        // Unchanged data is copied file to file, never through memory. A source that ends
        // early was cut short by another program: the mapped bytes are gone, so fail.
        switch (file.copyFrom(origin->file->fd(), origin->offset, origin->length)) {
            case AtomicFile::CopyResult::kDone:
                return file.commit();
            case AtomicFile::CopyResult::kFailed:
                return false;
            case AtomicFile::CopyResult::kUnsupported:
                break;
        }
    }
    return file.write(pack.data().bytes()) && file.commit();
}

bool NpkPack::release() {
    entries_.clear();
    dataOrigin_.reset();
    header_.release();
    index_.release();
    digest_.release();
    data_.release();
    return true;
}

std::uint64_t NpkPack::prefixLength() const {
    return header_.length() + index_.length() + digest_.length();
}

std::uint64_t NpkPack::fileLength() const {
    return prefixLength() + data_.length();
}

std::uint64_t NpkPack::dataPosition(const NpkEntry& e) const {
    const std::uint64_t prefix = prefixLength();
    return e.offset < prefix ? 0 : std::min<std::uint64_t>(e.offset - prefix, data_.length());
}

void NpkPack::rebuildHeader() {
    header_.clear();
    header_.appendText(kNpkMagic);
    header_.appendByte(0);
    header_.appendU32(count());
}

void NpkPack::rebuildIndex() {
    index_.release();
    index_.allocate(std::uint64_t{count()} * kNpkRecordSize);
    for (const NpkEntry& e : entries_) {
        index_.appendU32(e.offset);
        index_.appendU32(e.length);
        appendNameField(index_, e.name);
    }
}

void NpkPack::rebuildDigest() {
    digest_ = indexDigest(header_, index_);
}

std::int64_t NpkPack::normaliseIndex(std::int64_t i) const {
    const std::int64_t n = count();
    if (i < 0) i = std::max<std::int64_t>(i + n, 0);
    return std::min(i, n - 1);
}

bool NpkPack::appendImg(const ImgFile& img, std::string_view name) {
    return insertImg(count(), img, name);
}

bool NpkPack::insertImg(std::int64_t index, const ImgFile& img, std::string_view name) {
    ByteStream bytes;
    serialize(img, bytes);
    return insertBytes(index, bytes, name);
}

bool NpkPack::replaceImg(std::int64_t index, const ImgFile& img) {
    ByteStream bytes;
    serialize(img, bytes);
    return replaceBytes(index, bytes);
}

bool NpkPack::insertBytes(std::int64_t index, const ByteStream& bytes, std::string_view name) {
    const std::int64_t n = count();
    if (index < 0) index = std::max<std::int64_t>(index + n + 1, 0);
    index = std::min(index, n);
    const std::uint64_t length = bytes.length();
    if (fileLength() + kNpkRecordSize + length > kMaxArchiveSize) return false;

    const bool appending = index == n;
    const std::uint64_t position = appending ? data_.length() : dataPosition(entries_[index]);
    NpkEntry added{appending ? static_cast<std::uint32_t>(fileLength()) : entries_[index].offset,
                   static_cast<std::uint32_t>(length), std::string(name)};
    data_.insertFrom(bytes, length, position);
    dataOrigin_.reset();
    entries_.insert(entries_.begin() + index, std::move(added));
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].offset += kNpkRecordSize;
        if (static_cast<std::int64_t>(i) > index) {
            entries_[i].offset += static_cast<std::uint32_t>(length);
        }
    }
    rebuildHeader();
    rebuildIndex();
    rebuildDigest();
    return true;
}

bool NpkPack::removeEntry(std::int64_t index) {
    if (entries_.empty()) return false;
    index = normaliseIndex(index);
    const NpkEntry removed = entries_[index];
    data_.removeRange(dataPosition(removed), removed.length);
    dataOrigin_.reset();
    entries_.erase(entries_.begin() + index);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].offset -= kNpkRecordSize;
        if (static_cast<std::int64_t>(i) >= index) entries_[i].offset -= removed.length;
    }
    rebuildHeader();
    rebuildIndex();
    rebuildDigest();
    return true;
}

bool NpkPack::replaceBytes(std::int64_t index, const ByteStream& bytes) {
    if (entries_.empty()) return false;
    index = normaliseIndex(index);
    NpkEntry& e = entries_[index];
    const std::uint64_t newLength = bytes.length();
    const std::uint64_t position = dataPosition(e);
    const std::uint64_t present = std::min<std::uint64_t>(e.length, data_.length() - position);
    if (fileLength() - present + newLength > kMaxArchiveSize) return false;
    data_.removeRange(position, e.length);
    data_.insertFrom(bytes, newLength, position);
    dataOrigin_.reset();
    const std::uint32_t delta = static_cast<std::uint32_t>(newLength) - e.length;
    e.length = static_cast<std::uint32_t>(newLength);
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < entries_.size(); ++i) {
        entries_[i].offset += delta;  // modular: also right when the entry shrinks
    }
    rebuildIndex();
    rebuildDigest();
    return true;
}

bool NpkPack::renameEntry(std::int64_t index, std::string_view name) {
    if (entries_.empty()) return false;
    entries_[normaliseIndex(index)].name = std::string(name);
    rebuildIndex();
    rebuildDigest();
    return true;
}

ByteStream NpkPack::entryBytes(std::uint32_t index) const {
    ByteStream out;
    if (index >= count()) return out;
    const NpkEntry& e = entries_[index];
    const std::uint64_t position = dataPosition(e);
    const std::uint64_t n = std::min<std::uint64_t>(e.length, data_.length() - position);
    out.allocate(n);
    out.appendBytes(data_.bytes().subspan(position, n));
    return out;
}

bool NpkPack::loadEntryImg(std::uint32_t index, ImgFile& img) const {
    if (index >= count()) return false;
    return loadImg(entryBytes(index), img);
}

bool NpkPack::extractEntry(std::int64_t index, const std::string& path) const {
    if (index < 0 || index >= count()) return false;
    return entryBytes(static_cast<std::uint32_t>(index)).saveToFile(path);
}

bool NpkPack::findEntry(std::string_view text, std::uint32_t& index) const {
    for (std::uint32_t i = 0; i < count(); ++i) {
        if (entries_[i].name.find(text) != std::string::npos) {
            index = i;
            return true;
        }
    }
    return false;
}

bool NpkPack::findEntryExcluding(std::string_view text, std::string_view excluded,
                                 std::uint32_t& index) const {
    for (std::uint32_t i = 0; i < count(); ++i) {
        const std::string& name = entries_[i].name;
        if (name.find(text) != std::string::npos && name.find(excluded) == std::string::npos) {
            index = i;
            return true;
        }
    }
    return false;
}

bool scanFile(const std::string& path, std::vector<NpkScanEntry>& out) {
    return scanFile(path, out, nullptr);
}

bool scanFile(const std::string& path, std::vector<NpkScanEntry>& out, const ScanStop& stop) {
    return scanFile(path, out, stop, nullptr);
}

bool scanFile(const std::string& path, std::vector<NpkScanEntry>& out, const ScanStop& stop,
              const ScanFilter& wanted) {
    FileSource file(path);
    if (!file.isOpen()) return false;
    file.adviseRandomReads();
    ByteStream header, index, head;
    file.read(0, kNpkHeaderSize, header);
    if (!hasNpkMagic(header)) return false;
    file.read(kNpkHeaderSize, std::uint64_t{header.u32At(16)} * kNpkRecordSize, index);
    out.clear();
    std::vector<NpkEntry> entries = decodeIndex(index, wanted);
    const auto count = static_cast<std::uint32_t>(entries.size());
    out.reserve(count);
    // Heads not in memory are fetched a window ahead, all at once, instead of one at a time.
    constexpr std::uint32_t kPrefetchWindow = 1024;
    std::optional<std::uint32_t> prefetchedTo;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (stop && stop(i, count)) return false;
        NpkEntry& e = entries[i];
        if (prefetchedTo || !file.readCached(e.offset, 28, head)) {
            if (!prefetchedTo || i == *prefetchedTo) {
                prefetchedTo = std::min(count, i + kPrefetchWindow);
                file.prefetch(std::span(entries).subspan(i, *prefetchedTo - i), 28);
            }
            file.read(e.offset, 28, head);
        }
        const bool isImg = head.length() >= 4 && std::memcmp(head.bytes().data(), "Neop", 4) == 0;
        out.push_back({std::move(e), isImg ? head.u32At(24) : 0});
    }
    return true;
}

}  // namespace vantor
