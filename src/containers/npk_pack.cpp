/*
 * Reads, edits and writes NPK archives: a header, an index with masked names, a digest, then the
 * entries' data. Opening and loading go through a ByteSource into loadFrom, which fills entries_
 * and contents_ position for position. Contents can stay ranges of the source file, so data is
 * read only when asked for. Each edit checks fits first, changes the lists and dataLength_, then
 * calls edited, which drops sourceData_ and, outside a batch, rebuilds header, index and digest.
 * Saving copies sourceData_ whole while it exists, otherwise the contents in order. Scanning lists
 * a file without building a pack.
 */
#include "containers/npk_pack.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <system_error>

#include "containers/img_file.h"
#include "containers/npk_name_key.h"
#include "io/atomic_file.h"
#include "io/sha256.h"

namespace vantor {

// Where an archive is read from: a stream in memory or a file read piece by piece, so that
// opening a file needs no copy of its data.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Replaces dest's content with the bytes [offset, offset + n) clamped to the source.
    virtual void read(std::uint64_t offset, std::uint64_t n, ByteStream& dest) = 0;
    // The bytes [offset, offset + n), lying within the source, as an entry's content.
    virtual EntryContent content(std::uint64_t offset, std::uint64_t n) const = 0;
};

namespace {

// Offsets and lengths are 32-bit fields in the index, so an archive may not grow past 4294967295
// bytes.
constexpr std::uint64_t kMaxArchiveSize = std::numeric_limits<std::uint32_t>::max();

class StreamSource final : public ByteSource {
  public:
    // One copy of the stream, shared by the entries read from it.
    explicit StreamSource(const ByteStream& s) : s_(std::make_shared<const ByteStream>(s)) {}
    std::uint64_t size() const override { return s_->length(); }
    void read(std::uint64_t offset, std::uint64_t n, ByteStream& dest) override {
        // The offset is clamped first so that the subtraction below cannot wrap. In a stream of
        // 100 bytes, offset 90 with n 50 reads 10 bytes, and offset 200 becomes 100 and reads
        // none.
        offset = std::min(offset, size());
        n = std::min(n, size() - offset);
        dest.release();
        dest.allocate(n);
        dest.appendBytes(s_->bytes().subspan(offset, n));
    }
    EntryContent content(std::uint64_t offset, std::uint64_t n) const override {
        // The entry holds its own share of the stream, so it stays readable after this source
        // object is gone.
        return EntryContent::fromShared(s_, offset, n);
    }

  private:
    std::shared_ptr<const ByteStream> s_;
};

class FileSource final : public ByteSource {
  public:
    // When the open fails, file_ stays null and size_ stays 0. Reading then would dereference the
    // null pointer even for zero bytes, so callers check isOpen first.
    explicit FileSource(const std::string& path) : file_(SourceFile::open(path)) {
        if (file_) size_ = static_cast<std::uint64_t>(file_->identity().size);
    }

    bool isOpen() const { return file_ != nullptr; }
    const std::shared_ptr<const SourceFile>& file() const { return file_; }
    std::uint64_t size() const override { return size_; }
    void read(std::uint64_t offset, std::uint64_t n, ByteStream& dest) override {
        offset = std::min(offset, size_);
        n = std::min(n, size_ - offset);
        dest.release();
        dest.allocate(n);
        const auto room = dest.grow(n);
        // A read can end early; cutting off the unfilled room makes dest's length the number of
        // bytes really read. The whole-index check depends on that length.
        dest.truncate(file_->readSome(offset, room));
    }
    EntryContent content(std::uint64_t offset, std::uint64_t n) const override {
        return EntryContent::fromFile(file_, offset, n);
    }

    // For scanning: small reads far apart, which gain nothing from reading ahead.
    void adviseRandomReads() { file_->adviseRandomReads(); }
    // Like read() for a small range, but only when its bytes are in memory already; false when
    // reading them would wait for storage (or the system cannot tell): use read() then.
    bool readCached(std::uint64_t offset, std::uint64_t n, ByteStream& dest) {
        offset = std::min(offset, size_);
        n = std::min(n, size_ - offset);
        dest.release();
        dest.allocate(n);
        // An empty range needs no storage, so it counts as cached without asking the file.
        if (n == 0) return true;
        return file_->readCached(offset, dest.grow(n));
    }
    // Starts fetching n bytes at each entry in the background, so that reading them one by
    // one does not wait for each in turn.
    void prefetch(std::span<const NpkEntry> entries, std::uint64_t n) {
        for (const NpkEntry& e : entries)
            file_->prefetch(e.offset, n);
    }

  private:
    std::shared_ptr<const SourceFile> file_;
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
    // Integer division drops a partial record at the end: 600 index bytes with 264-byte records
    // give 2 entries, and the last 72 bytes are not decoded.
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
        // Unmasking has to come before the search for the zero, because the terminator and the
        // padding are masked in the file too.
        applyNameKey(field);
        // The name ends at the first zero; a field without one is a name that fills the whole
        // field.
        const void* zero = std::memchr(field, 0, kNpkNameSize);
        const std::size_t len =
            zero ? static_cast<const std::uint8_t*>(zero) - field : kNpkNameSize;
        const std::string_view name(reinterpret_cast<const char*>(field), len);
        // The filter sees a view into `field`, which the next record overwrites, so a name is
        // copied only once it is accepted. With a filter, positions in the result no longer equal
        // record numbers in the index.
        if (wanted && !wanted(name)) continue;
        e.name = name;
        entries.push_back(std::move(e));
    }
    return entries;
}

// The name field of an index record: the name's bytes (at most 256), zero padded, masked.
void appendNameField(ByteStream& index, std::string_view name) {
    // Starting from zeros supplies the padding. A name longer than the field is cut here without a
    // terminator, which decodeIndex reads back as a full-length name.
    std::uint8_t field[kNpkNameSize] = {};
    std::memcpy(field, name.data(), std::min<std::size_t>(name.size(), kNpkNameSize));
    applyNameKey(field);
    index.appendBytes(field);
}

}  // namespace

ByteStream indexDigest(const ByteStream& header, const ByteStream& index) {
    // Only a whole multiple of 17 bytes of header plus index is hashed. For one entry that is 20 +
    // 264 = 284 bytes, of which 272 (16 * 17) are hashed and the last 12 are not.
    const std::uint64_t total = (header.length() + index.length()) / 17 * 17;
    // The hashed run begins in the header and goes on into the index. Taking the smaller value
    // keeps the index part from being negative when the header alone covers the total.
    const std::uint64_t fromHeader = std::min(total, header.length());
    const Sha256Digest md =
        sha256({header.bytes().first(fromHeader), index.bytes().first(total - fromHeader)});
    ByteStream out(kNpkDigestSize);
    out.appendBytes(md);
    return out;
}

// relayout on the empty lists writes a header with count 0 and the digest, so a new pack can be
// saved at once; saveFile refuses a pack whose header is still missing.
bool NpkPack::create() {
    release();
    relayout();
    return true;
}

// Fills the pack from the source, failing only on a wrong magic. Each section starts where the
// bytes actually read for the one before it end, so a short index moves digestAt and dataAt
// forward. The caller must have released the pack or use a new one, since source_ is not touched
// here and header_ is overwritten even on failure.
bool NpkPack::loadFrom(ByteSource& source) {
    source.read(0, kNpkHeaderSize, header_);
    if (!hasNpkMagic(header_)) return false;
    const std::uint64_t count = header_.u32At(16);
    // read clamps to the source, so an exaggerated count yields a shorter index instead of a huge
    // buffer. wholeIndex finds that out afterwards for callers that refuse such archives.
    source.read(kNpkHeaderSize, count * kNpkRecordSize, index_);
    const std::uint64_t digestAt = kNpkHeaderSize + index_.length();
    source.read(digestAt, kNpkDigestSize, digest_);
    const std::uint64_t dataAt = digestAt + digest_.length();
    const std::uint64_t dataLength = source.size() - std::min(dataAt, source.size());
    // No filter here: entries_ and contents_ must match position for position.
    entries_ = decodeIndex(index_);
    contents_.clear();
    contents_.reserve(entries_.size());
    dataLength_ = 0;
    for (const NpkEntry& e : entries_) {
        // Each entry is read through its own offset and length, clamped into the data section.
        const std::uint64_t at =
            e.offset < dataAt ? 0 : std::min<std::uint64_t>(e.offset - dataAt, dataLength);
        // Two entries may name the same bytes and gaps may lie between them, so the sum in
        // dataLength_ can differ from the length of the data section.
        const std::uint64_t n = std::min<std::uint64_t>(e.length, dataLength - at);
        contents_.push_back(source.content(dataAt + at, n));
        dataLength_ += n;
    }
    // The data section is also kept as a single range, gaps and tail included, so that saving an
    // unedited archive reproduces it byte for byte.
    sourceData_ = source.content(dataAt, dataLength);
    return true;
}

// The old content is released before the magic is checked, so a failed load does not bring it
// back. Unlike openFile, this accepts an index shorter than the header's count and loads the
// records present.
bool NpkPack::load(const ByteStream& source) {
    release();
    StreamSource s(source);
    return loadFrom(s);
}

namespace {

// The header and the index it counts are whole.
bool wholeIndex(const ByteStream& header, const ByteStream& index) {
    // The length test comes first because the count at byte 16 can only be read from a complete
    // header. The product is taken in 64 bits, as a large count would overflow 32.
    return header.length() == kNpkHeaderSize &&
           index.length() == std::uint64_t{header.u32At(16)} * kNpkRecordSize;
}

}  // namespace

// Only ASCII capitals are folded, independent of the locale: "a.NPK" and a bare ".npk" match,
// "npk" is too short.
bool hasNpkExtension(std::string_view fileName) {
    constexpr std::string_view kExtension = ".npk";
    if (fileName.size() < kExtension.size()) return false;
    const std::string_view tail = fileName.substr(fileName.size() - kExtension.size());
    return std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

const char* openErrorText(OpenError why) {
    switch (why) {
        case OpenError::kNone:
            return "opened";
        case OpenError::kCannotRead:
            return "cannot read the archive";
        case OpenError::kNotAnArchive:
            return "not an NPK archive or mix plan";
        case OpenError::kIndexCut:
            return "damaged archive: its index runs past the end of the file";
    }
    return "cannot read the archive";
}

// The checks run from general to specific, so `why` names the first one that fails: unreadable
// file, wrong magic, then an index cut short. Cut entry data is no error here; entryWhole reports
// it per entry.
bool openFile(NpkPack& pack, const std::string& path, OpenError* why) {
    const auto failed = [why](OpenError e) {
        if (why) *why = e;
        return false;
    };
    if (why) *why = OpenError::kNone;
    FileSource file(path);
    if (!file.isOpen()) return failed(OpenError::kCannotRead);
    NpkPack fresh;  // the caller's pack changes only on success
    if (!fresh.loadFrom(file)) return failed(OpenError::kNotAnArchive);
    if (!wholeIndex(fresh.header_, fresh.index_)) return failed(OpenError::kIndexCut);
    // Remembering the opened file is what lets saveFile notice that another program changed it.
    // Packs loaded from memory have no source_.
    fresh.source_ = file.file();
    pack = std::move(fresh);
    return true;
}

bool openFile(NpkPack& pack, const std::string& path) {
    return openFile(pack, path, nullptr);
}

// Builds the archive in a separate stream and moves it into dest at the end, so a content that
// cannot be read leaves dest as it was.
bool NpkPack::save(ByteStream& dest) const {
    ByteStream out(fileLength() + 100);
    for (const ByteStream* s : {&header_, &index_, &digest_})
        out.appendBytes(s->bytes());
    if (sourceData_) {
        if (!sourceData_->appendTo(out)) return false;
    } else {
        for (const EntryContent& c : contents_) {
            if (!c.appendTo(out)) return false;
        }
    }
    dest = std::move(out);
    return true;
}

const char* saveErrorText(SaveError why) {
    switch (why) {
        case SaveError::kNone:
            return "saved";
        case SaveError::kCannotWrite:
            return "cannot write file";
        case SaveError::kSourceChanged:
            return "the archive file was changed by another program since it was opened; "
                   "nothing was written";
        case SaveError::kTargetChanged:
            return "the file was changed by another program since it was opened; nothing was "
                   "written (save under another name to keep both)";
        case SaveError::kNoArchive:
            return "there is no archive to write (none was created or opened)";
    }
    return "cannot write file";
}

namespace {

// Copies a file range into the new file, inside the kernel when the system can, else by
// reads and writes through a small buffer.
bool copyRange(AtomicFile& out, const SourceFile& from, std::uint64_t offset,
               std::uint64_t length) {
    switch (out.copyFrom(from.fd(), offset, length)) {
        case AtomicFile::CopyResult::kDone:
            return true;
        case AtomicFile::CopyResult::kFailed:
            return false;
        case AtomicFile::CopyResult::kUnsupported:
            break;
    }
    // The loop starts over at `offset`, so it relies on kUnsupported meaning that nothing has been
    // written yet. The buffer is at most 1 MiB: a range of 2.5 MiB goes out as 1, 1 and 0.5 MiB. A
    // zero length gives an empty buffer and skips the loop.
    std::vector<std::uint8_t> buffer(std::min<std::uint64_t>(length, 1u << 20));
    while (length > 0) {
        const std::uint64_t n = std::min<std::uint64_t>(length, buffer.size());
        if (!from.readExact(offset, n, buffer.data()) || !out.write({buffer.data(), n}))
            return false;
        offset += n;
        length -= n;
    }
    return true;
}

// Writes the contents back to back; runs of ranges that follow each other in one file are
// copied in one call.
bool writeContents(AtomicFile& out, std::span<const EntryContent> contents) {
    std::size_t i = 0;
    while (i < contents.size()) {
        const EntryContent& c = contents[i];
        if (!c.file()) {
            if (!out.write(c.memory())) return false;
            ++i;
            continue;
        }
        // `end` is where the next range must begin to join the run. Ranges at 100 (50 bytes), 150
        // (30 bytes) and 300 (10 bytes) of one file become a copy of 80 bytes and one of 10.
        std::uint64_t end = c.offset() + c.length();
        std::size_t j = i + 1;
        while (j < contents.size() && contents[j].file() == c.file() &&
               contents[j].offset() == end) {
            end += contents[j].length();
            ++j;
        }
        if (!copyRange(out, *c.file(), c.offset(), end - c.offset())) return false;
        i = j;
    }
    return true;
}

// True when every file the contents are read from is as it was when opened.
bool sourcesUnchanged(std::span<const EntryContent> contents) {
    const SourceFile* checked = nullptr;
    for (const EntryContent& c : contents) {
        // Only the last file checked is remembered. That is enough for the common run of entries
        // from one archive, which then costs a single check; alternating files are checked again
        // each time.
        if (!c.file() || c.file() == checked) continue;
        if (!c.file()->unchanged()) return false;
        checked = c.file();
    }
    return true;
}

}  // namespace

std::string saveFailureText(SaveError why, int systemError) {
    std::string text = saveErrorText(why);
    // The system's message is added only for write failures, since the other reasons do not come
    // from a system call's error number.
    if (why == SaveError::kCannotWrite && systemError != 0)
        text += ": " + std::generic_category().message(systemError);
    return text;
}

// Checks the sources and the target, writes all parts to an AtomicFile, checks the sources again
// and only then commits. After that the pack is switched over to the new file. Up to the commit
// the pack itself is not modified, so a failed save can be tried again, for example under another
// name.
bool saveFile(NpkPack& pack, const std::string& path, SaveError* why, int* systemError) {
    auto failed = [why](SaveError e) {
        if (why) *why = e;
        return false;
    };
    if (why) *why = SaveError::kNone;
    if (systemError) *systemError = 0;
    if (pack.header_.length() < kNpkHeaderSize) return failed(SaveError::kNoArchive);
    // An unedited pack is written as one range holding the whole data section, an edited one as
    // its separate contents in list order, the order in which relayout assigned the offsets.
    const std::span<const EntryContent> contents =
        pack.sourceData_ ? std::span<const EntryContent>(&*pack.sourceData_, 1)
                         : std::span<const EntryContent>(pack.contents_);
    if (!sourcesUnchanged(contents)) return failed(SaveError::kSourceChanged);
    // Saving over the file the archive came from: it must still be that file, unchanged,
    // or another program's change would be lost.
    if (pack.source_) {
        FileIdentity target;
        const FileIdentity& opened = pack.source_->identity();
        // Same device and inode but a different identity: the opened file was modified in place.
        // Comparing inodes rather than paths also catches it when `path` is another name for that
        // file.
        if (fileIdentity(path, target) && target.device == opened.device &&
            target.inode == opened.inode && !(target == opened)) {
            return failed(SaveError::kTargetChanged);
        }
        // (A file deleted meanwhile holds no change to lose.)
        FileIdentity atSource;
        // Covers the other case, where the path is the same but now leads to a different file,
        // such as one renamed over the original; its inode differs, so the test above lets it
        // through.
        if (path == pack.source_->path() && fileIdentity(path, atSource) && !(atSource == opened)) {
            return failed(SaveError::kTargetChanged);
        }
    }

    AtomicFile file(path);
    const auto cannotWrite = [&] {
        if (systemError) *systemError = file.error();
        return failed(SaveError::kCannotWrite);
    };
    if (!file.isOpen()) return cannotWrite();
    for (const ByteStream* s : {&pack.header_, &pack.index_, &pack.digest_}) {
        if (!file.write(s->bytes())) return cannotWrite();
    }
    if (!writeContents(file, contents))
        return sourcesUnchanged(contents) ? cannotWrite() : failed(SaveError::kSourceChanged);
    // A change during the copy would leave a mix of old and new bytes: refuse it.
    if (!sourcesUnchanged(contents)) return failed(SaveError::kSourceChanged);
    if (!file.commit()) return cannotWrite();

    // From now on the entries are read from the new file, and it is the one to check.
    if (auto saved = SourceFile::open(path)) {
        const std::uint64_t dataAt =
            pack.header_.length() + pack.index_.length() + pack.digest_.length();
        const std::uint64_t size = static_cast<std::uint64_t>(saved->identity().size);
        for (std::size_t i = 0; i < pack.contents_.size(); ++i) {
            // Unchanged, an entry keeps its (possibly odd) place: the file was copied whole
            // (and a loaded stream's ranges count from its start, as in the file).
            const std::uint64_t at =
                pack.sourceData_ ? pack.contents_[i].offset() : pack.entries_[i].offset;
            pack.contents_[i] = EntryContent::fromFile(saved, at, pack.contents_[i].length());
        }
        // Setting the whole data section again lets the next save without edits copy it in one
        // piece.
        pack.sourceData_ = EntryContent::fromFile(saved, dataAt, size - std::min(dataAt, size));
        pack.source_ = std::move(saved);
    }
    return true;
}

// Compares the bytes found with the length the index declares. An entry declared as 200 bytes of
// which 100 lay inside the file is not whole.
bool NpkPack::entryWhole(std::uint32_t index) const {
    return index < count() && contents_[index].length() == entries_[index].length;
}

bool NpkPack::release() {
    entries_.clear();
    contents_.clear();
    dataLength_ = 0;
    sourceData_.reset();
    source_.reset();
    header_.release();
    index_.release();
    digest_.release();
    return true;
}

// The length save would write. The data part follows the same choice as saving: the whole section,
// gaps included, while unedited, else the sum of the contents.
std::uint64_t NpkPack::fileLength() const {
    const std::uint64_t prefix = header_.length() + index_.length() + digest_.length();
    return prefix + (sourceData_ ? sourceData_->length() : dataLength_);
}

// Each offset and length is at most the total, so passing this test is what makes the casts to 32
// bits in relayout lossless. Edits call it before they change anything.
bool NpkPack::fits(std::uint64_t entries, std::uint64_t dataLength) const {
    return kNpkHeaderSize + entries * kNpkRecordSize + kNpkDigestSize + dataLength <=
           kMaxArchiveSize;
}

void NpkPack::edited() {
    // The stored data section no longer matches the lists after an edit, and saving would prefer
    // it over the contents, so it has to go even inside a batch.
    sourceData_.reset();
    // While batchDepth_ is not 0, the header, index, digest and offsets keep their former values,
    // which spares a rebuild for each edit of the batch.
    if (batchDepth_ == 0) relayout();
}

// Places the contents back to back behind header, index and digest. With two entries the first
// starts at 20 + 2 * 264 + 32 = 580; if it is 100 bytes long, the second starts at 680. Gaps of a
// loaded archive disappear, and entries that shared bytes each get their own range.
void NpkPack::relayout() {
    header_.release();
    header_.allocate(kNpkHeaderSize);
    header_.appendText(kNpkMagic);
    header_.appendByte(0);
    header_.appendU32(count());
    index_.release();
    index_.allocate(std::uint64_t{count()} * kNpkRecordSize);
    std::uint64_t at = kNpkHeaderSize + std::uint64_t{count()} * kNpkRecordSize + kNpkDigestSize;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        NpkEntry& e = entries_[i];
        e.offset = static_cast<std::uint32_t>(at);
        e.length = static_cast<std::uint32_t>(contents_[i].length());
        at += e.length;
        index_.appendU32(e.offset);
        index_.appendU32(e.length);
        appendNameField(index_, e.name);
    }
    // The digest covers header and index, so it comes last, once both are complete.
    digest_ = indexDigest(header_, index_);
}

// Negative numbers count from the end and the rest is clamped. With 5 entries, -1 gives 4, -9
// gives 0 and 7 gives 4. With no entries the result is -1, so callers test for an empty list
// first.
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
    return insertContent(index, EntryContent::fromBytes(std::move(bytes)), name);
}

bool NpkPack::replaceImg(std::int64_t index, const ImgFile& img) {
    ByteStream bytes;
    serialize(img, bytes);
    return replaceContent(index, EntryContent::fromBytes(std::move(bytes)));
}

bool NpkPack::insertBytes(std::int64_t index, const ByteStream& bytes, std::string_view name) {
    return insertContent(index, EntryContent::fromBytes(ByteStream::fromBytes(bytes.bytes())),
                         name);
}

bool NpkPack::replaceBytes(std::int64_t index, const ByteStream& bytes) {
    return replaceContent(index, EntryContent::fromBytes(ByteStream::fromBytes(bytes.bytes())));
}

// A negative index here counts insertion points, of which there is one more than entries: with 3
// entries, -1 appends, -2 inserts before the last and -9 at the front. Anything past the end
// appends. False means the result would be too large, and the pack is then unchanged.
bool NpkPack::insertContent(std::int64_t index, EntryContent content, std::string_view name) {
    const std::int64_t n = count();
    if (index < 0) index = std::max<std::int64_t>(index + n + 1, 0);
    index = std::min(index, n);
    if (!fits(count() + 1u, dataLength_ + content.length())) return false;
    dataLength_ += content.length();
    entries_.insert(entries_.begin() + index,
                    NpkEntry{0, static_cast<std::uint32_t>(content.length()), std::string(name)});
    contents_.insert(contents_.begin() + index, std::move(content));
    edited();
    return true;
}

// The index is clamped, so with 5 entries both -1 and 99 remove the last one.
bool NpkPack::removeEntry(std::int64_t index) {
    if (entries_.empty()) return false;
    const auto i = static_cast<std::uint32_t>(normaliseIndex(index));
    return removeEntries({&i, 1});
}

// All or nothing: one index out of range, or an empty list, refuses the whole call. Indices may
// come in any order, and a repeated one just sets the same flag again.
bool NpkPack::removeEntries(std::span<const std::uint32_t> indices) {
    if (indices.empty()) return false;
    std::vector<bool> doomed(entries_.size(), false);
    for (const std::uint32_t i : indices) {
        if (i >= count()) return false;
        doomed[i] = true;
    }
    std::uint64_t kept = 0;
    std::uint64_t keptLength = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!doomed[i]) {
            ++kept;
            keptLength += contents_[i].length();
        }
    }
    // Shared or gap bytes can make even a smaller archive pass the limit once laid out.
    if (!fits(kept, keptLength)) return false;
    // Closes the gaps in one pass, keeping the order. Removing 1 and 3 of five entries moves 2 to
    // place 1 and 4 to place 2, then cuts both lists to 3.
    std::size_t to = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (doomed[i]) continue;
        // Entries before the first removed one are already in place; moving them onto themselves
        // could empty them.
        if (to != i) {
            entries_[to] = std::move(entries_[i]);
            contents_[to] = std::move(contents_[i]);
        }
        ++to;
    }
    entries_.resize(to);
    contents_.resize(to);
    dataLength_ = keptLength;
    edited();
    return true;
}

bool NpkPack::replaceContent(std::int64_t index, EntryContent content) {
    if (entries_.empty()) return false;
    const auto i = static_cast<std::size_t>(normaliseIndex(index));
    // Cannot go below zero, since dataLength_ already includes the length being subtracted.
    const std::uint64_t newLength = dataLength_ - contents_[i].length() + content.length();
    if (!fits(count(), newLength)) return false;
    dataLength_ = newLength;
    // Set here and not left to relayout, because inside a batch that comes later and entryWhole
    // compares this length with the content's.
    entries_[i].length = static_cast<std::uint32_t>(content.length());
    contents_[i] = std::move(content);
    edited();
    return true;
}

bool NpkPack::renameEntry(std::int64_t index, std::string_view name) {
    // A new name does not change the size, but the rebuild that follows lays out shared bytes
    // separately, so the limit still has to be checked.
    if (entries_.empty() || !fits(count(), dataLength_)) return false;
    entries_[normaliseIndex(index)].name = std::string(name);
    edited();
    return true;
}

// order[k] is the old position of the entry that moves to k: {2, 0, 1} turns A, B, C into C, A, B.
// Equal size, values in range and no repeats together prove a permutation, so no entry is lost or
// moved from twice. All checks come before the first move.
bool NpkPack::reorder(std::span<const std::uint32_t> order) {
    if (order.size() != entries_.size()) return false;
    std::vector<bool> seen(order.size(), false);
    for (const std::uint32_t i : order) {
        if (i >= order.size() || seen[i]) return false;
        seen[i] = true;
    }
    if (!fits(count(), dataLength_)) return false;
    std::vector<NpkEntry> entries;
    std::vector<EntryContent> contents;
    entries.reserve(order.size());
    contents.reserve(order.size());
    for (const std::uint32_t i : order) {
        entries.push_back(std::move(entries_[i]));
        contents.push_back(std::move(contents_[i]));
    }
    entries_ = std::move(entries);
    contents_ = std::move(contents);
    edited();
    return true;
}

bool NpkPack::readEntry(std::uint32_t index, ByteStream& dest, std::string* error) const {
    if (index >= count()) {
        if (error) *error = "entry " + std::to_string(index) + " out of range";
        return false;
    }
    return contents_[index].read(dest, error);
}

ByteStream NpkPack::entryBytes(std::uint32_t index) const {
    ByteStream out;
    // Drops whatever a failed read left behind. A caller cannot tell failure from an entry of zero
    // length; readEntry can.
    if (!readEntry(index, out)) out.release();
    return out;
}

EntryContent NpkPack::entryContent(std::uint32_t index) const {
    return index < count() ? contents_[index] : EntryContent();
}

// Reads a growing front part of the entry and parses it until the records are complete, then
// decides whether the rest is worth reading. `img` is assigned only on success, from `probe`.
bool NpkPack::loadEntryImg(std::uint32_t index, ImgFile& img) const {
    if (index >= count()) return false;
    const EntryContent& content = contents_[index];
    const std::uint64_t length = content.length();
    // Header and records first (more each time they run past what was read): an entry that is
    // no IMG, or whose declared data ends long before its bytes do, is never read whole.
    constexpr std::uint64_t kFirstRead = 64 * 1024;
    constexpr std::uint64_t kTailReadWhole = 1024 * 1024;
    std::uint64_t front = std::min(length, kFirstRead);
    for (;;) {
        ByteStream bytes;
        ImgFile probe;
        if (!content.readFront(front, bytes) || !loadImg(bytes, probe)) return false;
        // Everything has been read, so whatever loadImg accepts is the final result, even if its
        // records claim more data than the entry has.
        if (front == length) {
            img = std::move(probe);
            return true;
        }
        // Data bytes after the index: the records are all there.
        if (imgRecordsLength(probe) < front) {
            const std::uint64_t declared = imgDeclaredLength(probe);
            // The first test keeps the subtraction from wrapping. A tail of up to 1 MiB, or up to
            // the size of the declared data, is read along: 300 KiB declared of 900 KiB is read
            // whole. With 3 MiB declared of 10 MiB, the tail of 7 MiB stays unread and is recorded
            // in unreadTail.
            if (length <= declared || length - declared <= std::max(declared, kTailReadWhole)) {
                front = length;
                continue;
            }
            if (declared > front && (!content.readFront(declared, bytes) || !loadImg(bytes, probe)))
                return false;
            // The front part reached into the tail. loadImg puts every byte into a section, so the
            // surplus is cut off and the rest parsed again; otherwise tail bytes would count both
            // as loaded and as unread.
            if (declared < front) {
                bytes.truncate(declared);
                if (!loadImg(bytes, probe)) return false;
            }
            probe.unreadTail = length - declared;
            img = std::move(probe);
            return true;
        }
        front = std::min(length, front * 2);
    }
}

// The index is taken literally here: negative or too large numbers fail instead of being clamped.
// If the entry cannot be read, the result is false with systemError still 0, so a nonzero value
// points to the output file.
bool NpkPack::extractEntry(std::int64_t index, const std::string& path, int* systemError) const {
    if (systemError != nullptr) *systemError = 0;
    // A damaged (cut) entry written out would pass for a whole IMG file.
    if (index < 0 || index >= count() || !entryWhole(static_cast<std::uint32_t>(index)))
        return false;
    // Piece by piece: a large entry never sits in memory whole.
    const EntryContent& content = contents_[static_cast<std::size_t>(index)];
    AtomicFile out(path);
    constexpr std::uint64_t kPiece = 4 << 20;
    ByteStream piece;
    bool written = out.isOpen();
    // An entry of zero length skips the loop and is committed as an empty file.
    for (std::uint64_t at = 0; written && at < content.length(); at += kPiece) {
        if (!content.readRange(at, kPiece, piece)) return false;
        written = out.write(piece.bytes());
    }
    if (written && out.commit()) return true;
    if (systemError != nullptr) *systemError = out.error();
    return false;
}

// Finds the first entry whose name contains `text`, matching case exactly. An empty text matches
// the first entry; `index` is untouched when nothing is found.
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
        // An empty `excluded` occurs in every name and so rules out all entries.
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

// Lists the entries from the index and the first 28 bytes of each. `out` is left alone when the
// file cannot be opened or has the wrong magic, and is empty when the index is cut. A stopped scan
// returns false with the entries gathered so far.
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
    if (!wholeIndex(header, index)) return false;
    std::vector<NpkEntry> entries = decodeIndex(index, wanted);
    const auto count = static_cast<std::uint32_t>(entries.size());
    out.reserve(count);
    // Heads not in memory are fetched a window ahead, all at once, instead of one at a time.
    constexpr std::uint32_t kPrefetchWindow = 1024;
    std::optional<std::uint32_t> prefetchedTo;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Asked before each entry; `count` is the number the filter accepted, not the number in
        // the archive.
        if (stop && stop(i, count)) return false;
        NpkEntry& e = entries[i];
        // Heads are first tried from memory. The first miss sets prefetchedTo, and from then on
        // the scan stays with windows and does not try the cache again.
        if (prefetchedTo || !file.readCached(e.offset, 28, head)) {
            if (!prefetchedTo || i == *prefetchedTo) {
                // With 3000 entries and the first miss at 10, the windows are 10 to 1033, 1034 to
                // 2057 and 2058 to 2999. Each is requested when the loop reaches its first entry.
                prefetchedTo = std::min(count, i + kPrefetchWindow);
                file.prefetch(std::span(entries).subspan(i, *prefetchedTo - i), 28);
            }
            file.read(e.offset, 28, head);
        }
        // 28 bytes are just enough for the 32-bit value at byte 24, which is reported only for
        // heads that begin with "Neop"; other entries get 0.
        const bool isImg = head.length() >= 4 && std::memcmp(head.bytes().data(), "Neop", 4) == 0;
        out.push_back({std::move(e), isImg ? head.u32At(24) : 0});
    }
    return true;
}

}  // namespace vantor
