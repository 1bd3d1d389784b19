#pragma once
// EntryContent: where an archive entry's bytes are, as a range of an archive file opened
// earlier or as bytes in memory. Cheap to copy: copies share the file or the buffer.

#include <cstdint>
#include <memory>
#include <string>

#include "io/byte_stream.h"
#include "io/source_file.h"

namespace vantor {

// The message of a read that found its archive file shorter or changed.
inline constexpr const char* kSourceChangedMessage =
    "the archive file was changed by another program since it was opened";

class EntryContent {
  public:
    // No bytes.
    EntryContent() = default;
    // Takes the bytes over; later copies share them.
    static EntryContent fromBytes(ByteStream bytes);
    // A range of an open archive file.
    static EntryContent fromFile(std::shared_ptr<const SourceFile> file, std::uint64_t offset,
                                 std::uint64_t length);
    // The range [offset, offset + length) of shared bytes in memory, clamped to them.
    static EntryContent fromShared(std::shared_ptr<const ByteStream> bytes, std::uint64_t offset,
                                   std::uint64_t length);

    std::uint64_t length() const { return length_; }
    // The file the bytes are read from, or nullptr when they are in memory.
    const SourceFile* file() const { return file_.get(); }
    // Where the bytes start in their file or shared buffer.
    std::uint64_t offset() const { return offset_; }
    // The bytes when they are in memory (empty span otherwise).
    std::span<const std::uint8_t> memory() const;

    // Appends the bytes to `dest`; false (with kSourceChangedMessage in *error when given, and
    // dest unchanged) when the file they come from has become shorter or cannot be read.
    bool appendTo(ByteStream& dest, std::string* error = nullptr) const;
    // The bytes as a fresh stream; false as appendTo.
    bool read(ByteStream& dest, std::string* error = nullptr) const;
    // The first n bytes (all of them when there are fewer) as a fresh stream; false as appendTo.
    bool readFront(std::uint64_t n, ByteStream& dest, std::string* error = nullptr) const;
    // The bytes from `from` on (none when it lies past them), n at most, as a fresh stream;
    // false as appendTo.
    bool readRange(std::uint64_t from, std::uint64_t n, ByteStream& dest,
                   std::string* error = nullptr) const;

  private:
    std::shared_ptr<const SourceFile> file_;
    std::shared_ptr<const ByteStream> bytes_;
    std::uint64_t offset_ = 0;
    std::uint64_t length_ = 0;
};

}  // namespace vantor
