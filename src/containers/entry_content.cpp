/*
 * Holds an entry's bytes either in a shared memory buffer or as a range of an open file read on
 * demand. Copies share the buffer or descriptor, so taking a part copies no data. Reads end in
 * appendTo, which copies from memory or calls readExact and undoes the destination's growth when
 * that fails. File identities show whether a source has changed.
 */
#include "containers/entry_content.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vantor {

namespace {

FileIdentity identityOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size,
            std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace

bool fileIdentity(const std::string& path, FileIdentity& out) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;
    out = identityOf(st);
    return true;
}

std::shared_ptr<const SourceFile> SourceFile::open(const std::string& path) {
    // Non-blocking: a FIFO is refused below instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    // Checked on the descriptor, not the path, so the file tested is the one later read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    return std::shared_ptr<const SourceFile>(new SourceFile(fd, path, identityOf(st)));
}

SourceFile::~SourceFile() {
    close(fd_);
}

// Looks at the open descriptor, so another file renamed over the path goes unnoticed here.
bool SourceFile::unchanged() const {
    struct stat st {};
    return fstat(fd_, &st) == 0 && identityOf(st) == identity_;
}

// pread leaves the descriptor's position alone, so readers sharing the file do not disturb each
// other. Short reads are continued; reaching the end before n bytes is a failure.
bool SourceFile::readExact(std::uint64_t offset, std::uint64_t n, std::uint8_t* out) const {
    std::uint64_t got = 0;
    while (got < n) {
        const ssize_t r = pread(fd_, out + got, std::min<std::uint64_t>(n - got, 1u << 30),
                                static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<std::uint64_t>(r);
    }
    return true;
}

EntryContent EntryContent::fromBytes(ByteStream bytes) {
    const std::uint64_t n = bytes.length();
    return fromShared(std::make_shared<const ByteStream>(std::move(bytes)), 0, n);
}

// The range is not compared with the file's size here; one that reaches past the end shows up as a
// failed read.
EntryContent EntryContent::fromFile(std::shared_ptr<const SourceFile> file, std::uint64_t offset,
                                    std::uint64_t length) {
    EntryContent c;
    c.file_ = std::move(file);
    c.offset_ = offset;
    c.length_ = length;
    return c;
}

EntryContent EntryContent::fromShared(std::shared_ptr<const ByteStream> bytes, std::uint64_t offset,
                                      std::uint64_t length) {
    EntryContent c;
    // Clamping the offset first keeps the subtraction from wrapping: of 10 bytes, offset 8 and
    // length 5 give 2 bytes, offset 12 gives none.
    offset = std::min(offset, bytes->length());
    c.length_ = std::min(length, bytes->length() - offset);
    c.offset_ = offset;
    c.bytes_ = std::move(bytes);
    return c;
}

std::span<const std::uint8_t> EntryContent::memory() const {
    if (!bytes_) return {};
    return bytes_->bytes().subspan(offset_, length_);
}

bool EntryContent::appendTo(ByteStream& dest, std::string* error) const {
    if (!file_) {
        dest.appendBytes(memory());
        return true;
    }
    const std::uint64_t before = dest.length();
    if (!file_->readExact(offset_, length_, dest.grow(length_).data())) {
        dest.truncate(before);
        if (error) *error = kSourceChangedMessage;
        return false;
    }
    return true;
}

bool EntryContent::read(ByteStream& dest, std::string* error) const {
    return readFront(length_, dest, error);
}

bool EntryContent::readFront(std::uint64_t n, ByteStream& dest, std::string* error) const {
    return readRange(0, n, dest, error);
}

// A range past the end yields fewer bytes and still succeeds. The bytes gather in a separate
// stream, so dest keeps its old content on failure.
bool EntryContent::readRange(std::uint64_t from, std::uint64_t n, ByteStream& dest,
                             std::string* error) const {
    EntryContent part = *this;
    part.offset_ += std::min(from, length_);
    part.length_ = std::min(n, length_ - std::min(from, length_));
    ByteStream out(part.length_);
    if (!part.appendTo(out, error)) return false;
    dest = std::move(out);
    return true;
}

}  // namespace vantor
