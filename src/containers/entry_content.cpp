/*
 * Serves a byte range that lies either in a shared file or in a shared buffer; whether `file_` is
 * set decides which. All the fresh-stream reads narrow down to readRange, which cuts a sub-range
 * and lets appendTo fetch it.
 */
#include "containers/entry_content.h"

#include <algorithm>

namespace vantor {

EntryContent EntryContent::fromBytes(ByteStream bytes) {
    // Taken before the move below empties `bytes`.
    const std::uint64_t n = bytes.length();
    return fromShared(std::make_shared<const ByteStream>(std::move(bytes)), 0, n);
}

// The range is stored unchecked; one the file cannot satisfy fails only in appendTo.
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
    // Offset first, so the subtraction below cannot wrap: of 10 bytes, offset 8 with length 5
    // gives 2, offset 12 gives 0.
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
        // Drops the grown tail, which the failed read may have partly filled.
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

bool EntryContent::readRange(std::uint64_t from, std::uint64_t n, ByteStream& dest,
                             std::string* error) const {
    EntryContent part = *this;
    part.offset_ += std::min(from, length_);
    part.length_ = std::min(n, length_ - std::min(from, length_));
    // A separate stream, so `dest` keeps its old content on failure.
    ByteStream out(part.length_);
    if (!part.appendTo(out, error)) return false;
    dest = std::move(out);
    return true;
}

}  // namespace vantor
