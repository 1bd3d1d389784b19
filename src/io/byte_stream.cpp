/*
 * Holds a growable byte buffer that is written at its end (length_) and read from a separate
 * cursor (position_). Appends and inserts make room first, and when that takes a larger buffer,
 * reserve() copies the content, frees the old memory and sets the cursor back to 0. Pointers and
 * spans into the buffer therefore last only until the next growth. Loading fills the same buffer
 * straight from a file, saving goes through AtomicFile, and zlib packs or unpacks the content into
 * a second stream.
 */
#include "io/byte_stream.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "io/atomic_file.h"

namespace vantor {

// A capacity of 0 still asks for one byte, since calloc(0) may return null; null here thus means
// only that memory ran out.
ByteStream::Buffer ByteStream::zeroedBuffer(std::uint64_t capacity) {
    // calloc hands out zero pages lazily, so large buffers cost nothing until written.
    void* p = std::calloc(capacity == 0 ? 1 : capacity, 1);
    if (p == nullptr) throw std::bad_alloc();
    return Buffer(static_cast<std::uint8_t*>(p));
}

// The buffers come from calloc, so they must go back through free, not delete[].
void ByteBufferRelease::operator()(std::uint8_t* p) const {
    std::free(p);
}

ByteStream::ByteStream(std::uint64_t capacity)
    : data_(zeroedBuffer(capacity)), capacity_(capacity) {}

ByteStream ByteStream::fromBytes(std::span<const std::uint8_t> bytes) {
    ByteStream s(bytes.size());
    s.appendBytes(bytes);
    return s;
}

ByteStream ByteStream::fromText(std::string_view text) {
    return fromBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// The copy keeps the capacity but does not take over the read position.
ByteStream::ByteStream(const ByteStream& other)
    : length_(other.length_), capacity_(other.capacity_) {
    // Only the bytes in use: the room after them stays untouched (and so unpaid for).
    if (other.data_) {
        data_ = zeroedBuffer(capacity_);
        std::memcpy(data_.get(), other.data_.get(), length_);
    }
}

ByteStream& ByteStream::operator=(const ByteStream& other) {
    if (this == &other) return *this;
    // The new buffer is complete before any member changes, so a failed allocation leaves this
    // stream as it was.
    Buffer copy;
    if (other.data_) {
        copy = zeroedBuffer(other.capacity_);
        std::memcpy(copy.get(), other.data_.get(), other.length_);
    }
    data_ = std::move(copy);
    length_ = other.length_;
    capacity_ = other.capacity_;
    position_ = std::min(position_, length_);
    return *this;
}

ByteStream::ByteStream(ByteStream&& other) noexcept
    : data_(std::move(other.data_)),
      length_(other.length_),
      capacity_(other.capacity_),
      position_(other.position_) {
    // The source has lost its buffer, so its counters must drop to 0 to match.
    other.length_ = other.capacity_ = other.position_ = 0;
}

ByteStream& ByteStream::operator=(ByteStream&& other) noexcept {
    if (this == &other) return *this;
    data_ = std::move(other.data_);
    length_ = other.length_;
    capacity_ = other.capacity_;
    position_ = other.position_;
    other.length_ = other.capacity_ = other.position_ = 0;
    return *this;
}

// Does nothing when a buffer already exists, whatever its size; compressTo and decompressTo then
// work within the capacity that dest already has.
void ByteStream::allocate(std::uint64_t capacity) {
    if (data_) return;
    data_ = zeroedBuffer(capacity);
    capacity_ = capacity;
    length_ = 0;
    position_ = 0;
}

// A request equal to the present capacity still reallocates; only a smaller one returns early and
// leaves the read position alone.
void ByteStream::reserve(std::uint64_t capacity) {
    if (capacity < capacity_) return;
    Buffer fresh = zeroedBuffer(capacity);
    if (data_ && length_ > 0) std::memcpy(fresh.get(), data_.get(), length_);
    data_ = std::move(fresh);
    capacity_ = capacity;
    position_ = 0;
}

void ByteStream::release() {
    data_.reset();
    capacity_ = 0;
    length_ = 0;
}

// Asks for five times the missing amount so that a run of small appends seldom reallocates: with
// length 10 and capacity 12, adding 4 bytes reserves 10 + 5 · 4 = 30.
void ByteStream::ensureRoom(std::uint64_t n) {
    if (!data_ || length_ + n > capacity_) reserve(length_ + 5 * n);
}

void ByteStream::appendByte(std::uint8_t value) {
    ensureRoom(1);
    data_.get()[length_++] = value;
}

// Stored low byte first on every host: 0x01020304 becomes 04 03 02 01.
void ByteStream::appendU32(std::uint32_t value) {
    ensureRoom(4);
    std::uint8_t* p = data_.get() + length_;
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
    p[2] = static_cast<std::uint8_t>(value >> 16);
    p[3] = static_cast<std::uint8_t>(value >> 24);
    length_ += 4;
}

void ByteStream::appendText(std::string_view text) {
    appendBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// `bytes` must not point into this stream's own buffer, because ensureRoom may free that buffer
// before the copy; appendFrom takes a copy first for this reason.
void ByteStream::appendBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    ensureRoom(bytes.size());
    std::memcpy(data_.get() + length_, bytes.data(), bytes.size());
    length_ += bytes.size();
}

// The caller fills the returned span. Its bytes are not necessarily zero, as removeRange leaves
// old content behind the new end.
std::span<std::uint8_t> ByteStream::grow(std::uint64_t n) {
    ensureRoom(n);
    std::uint8_t* start = data_.get() + length_;
    length_ += n;
    return {start, n};
}

bool ByteStream::appendFrom(const ByteStream& source, std::uint64_t n) {
    n = std::min(n, source.length_);
    if (n == 0) return true;
    if (&source == this) {
        const ByteStream copy(source);
        return appendFrom(copy, n);
    }
    appendBytes({source.data_.get(), n});
    return true;
}

void ByteStream::seek(std::int64_t offset) {
    if (offset < 0) offset = 0;
    position_ = std::min<std::uint64_t>(static_cast<std::uint64_t>(offset), length_);
}

bool ByteStream::readU32(std::uint32_t& value) {
    // Too few bytes left: neither `value` nor the position changes.
    if (remaining() < 4) return false;
    value = u32At(position_);
    position_ += 4;
    return true;
}

std::uint32_t ByteStream::u32At(std::uint64_t offset) const {
    // The length is tested first because length_ - 4 would wrap around below 4. With length 10 the
    // last valid offset is 6; beyond it the result is 0, the same as a stored zero.
    if (length_ < 4 || offset > length_ - 4) return 0;
    const std::uint8_t* p = data_.get() + offset;
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Reads a fixed-width field: the text stops at the first zero byte, yet the position moves by the
// full width. A field of 8 holding "abc" and zeros gives "abc" and advances 8. A width beyond the
// remaining bytes gives an empty string and no advance.
std::string ByteStream::readText(std::uint64_t width) {
    if (width > remaining()) return {};
    const char* p = reinterpret_cast<const char*>(data_.get()) + position_;
    position_ += width;
    const void* zero = width == 0 ? nullptr : std::memchr(p, 0, width);
    return std::string(p, zero ? static_cast<const char*>(zero) - p : width);
}

void ByteStream::readInto(ByteStream& dest, std::uint64_t n) {
    n = std::min(n, remaining());
    // With room for n made here, the append below never reallocates, and dest has a buffer even
    // when n is 0.
    if (!dest.data_ || dest.capacity_ < n) dest.reserve(n);
    dest.length_ = 0;
    if (n > 0) dest.appendBytes({data_.get() + position_, n});
    position_ += n;
}

std::string ByteStream::toText() const {
    if (!data_) return {};
    const char* p = reinterpret_cast<const char*>(data_.get());
    // The search covers the whole capacity, not just length_, so the zeros behind the content
    // serve as the terminator.
    const void* zero = std::memchr(p, 0, capacity_);
    return std::string(p, zero ? static_cast<const char*>(zero) - p : capacity_);
}

void ByteStream::insertFrom(const ByteStream& source, std::uint64_t n, std::uint64_t at) {
    // Growing could free the source and the shift below would move its bytes, so inserting a
    // stream into itself works from a copy.
    if (&source == this) {
        const ByteStream copy(source);
        insertFrom(copy, n, at);
        return;
    }
    n = std::min(n, source.length_);
    at = std::min(at, length_);
    if (n == 0) return;
    if (!data_ || length_ + n > capacity_) reserve(length_ + 5 * n);
    std::uint8_t* p = data_.get();
    // The tail must move before the new bytes land on it, and memmove is needed as the ranges may
    // overlap: inserting 2 bytes at 1 into "ABCD" shifts "BCD" to offset 3.
    std::memmove(p + at + n, p + at, length_ - at);
    std::memcpy(p + at, source.data_.get(), n);
    length_ += n;
}

void ByteStream::removeRange(std::uint64_t at, std::uint64_t n) {
    at = std::min(at, length_);
    // Cut to what exists: with length 10, removing 5 at offset 8 removes 2.
    n = std::min(n, length_ - at);
    if (n == 0) return;
    std::uint8_t* p = data_.get();
    std::memmove(p + at, p + at + n, length_ - at - n);
    length_ -= n;
}

bool ByteStream::overwriteU32(std::uint64_t at, std::uint32_t value) {
    std::uint8_t* p = data_.get() + at;
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
    p[2] = static_cast<std::uint8_t>(value >> 16);
    p[3] = static_cast<std::uint8_t>(value >> 24);
    return true;
}

bool ByteStream::saveToFile(const std::string& path) const {
    AtomicFile file(path);
    if (file.isOpen() && file.write(bytes()) && file.commit()) return true;
    // Set before `file` is destroyed; its clean-up preserves errno, so the caller sees the first
    // failure's reason.
    errno = file.error();
    return false;
}

bool ByteStream::loadFromFile(const std::string& path) {
    const OpenFile file(path);
    const std::int64_t size = file.isOpen() ? regularFileSize(file.fd()) : -1;
    if (size < 0) return false;
    // One byte more than the file keeps a zero behind the content for toText.
    reserve(static_cast<std::uint64_t>(size) + 1);
    std::uint64_t got = 0;
    while (got < static_cast<std::uint64_t>(size)) {
        const ssize_t n =
            read(file.fd(), data_.get() + got, static_cast<std::uint64_t>(size) - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::uint64_t>(n);
    }
    // Bytes beyond the content stay zero, as after a fresh reservation.
    std::memset(data_.get() + got, 0, capacity_ - got);
    length_ = got;
    return true;
}

int ByteStream::compressTo(ByteStream& dest) const {
    // Room for incompressible content too, so compression never fails for lack of space.
    dest.allocate(std::max<std::uint64_t>(length_ + 1000, compressBound(length_)));
    uLongf size = dest.capacity_;
    // A stream without a buffer passes dest's pointer with length 0, only to give zlib a non-null
    // source.
    const int rc =
        compress(dest.data_.get(), &size, data_ ? data_.get() : dest.data_.get(), length_);
    dest.length_ = rc == Z_OK ? size : 0;
    return rc;
}

int ByteStream::decompressTo(std::uint32_t compression, ByteStream& dest,
                             std::optional<std::uint64_t> expectedSize) const {
    // Any other compression value means the bytes are stored as they are, so they are copied and
    // expectedSize is ignored.
    if (compression != kCompressionZlib && compression != kCompressionZlibTexture) {
        dest = *this;
        return Z_OK;
    }
    // The expected size is capped at kMaxInflatedSize, which also applies when no size is given;
    // content that inflates beyond dest's capacity makes uncompress fail and leaves dest with
    // length 0.
    dest.allocate(std::min(expectedSize.value_or(kMaxInflatedSize), kMaxInflatedSize));
    uLongf size = dest.capacity_;
    const int rc =
        uncompress(dest.data_.get(), &size, data_ ? data_.get() : dest.data_.get(), length_);
    dest.length_ = rc == Z_OK ? size : 0;
    return rc;
}

}  // namespace vantor
