#pragma once
// ByteStream: the growable byte buffer with a read cursor under every file of the library.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantor {

// Compression codes of frames and textures.
enum : std::uint32_t { kCompressionNone = 5, kCompressionZlib = 6, kCompressionZlibTexture = 7 };

// Largest buffer one inflate call may produce.
inline constexpr std::uint64_t kMaxInflatedSize = 16u * 1024u * 1024u;

// Frees a stream's heap buffer.
struct ByteBufferRelease {
    void operator()(std::uint8_t* p) const;
};

class ByteStream {
  public:
    // Unallocated: no buffer, all counts 0.
    ByteStream() = default;
    // A zero-filled buffer of `capacity` bytes; length and position 0.
    explicit ByteStream(std::uint64_t capacity);
    // Holds a copy of the bytes, capacity equal to their count.
    static ByteStream fromBytes(std::span<const std::uint8_t> bytes);
    static ByteStream fromText(std::string_view text);

    // Copies duplicate the whole buffer; construction starts at position 0, assignment keeps
    // the target's position.
    ByteStream(const ByteStream& other);
    ByteStream& operator=(const ByteStream& other);
    ByteStream(ByteStream&& other) noexcept;
    ByteStream& operator=(ByteStream&& other) noexcept;
    ~ByteStream() = default;

    bool isAllocated() const { return data_ != nullptr; }
    std::uint64_t length() const { return length_; }
    std::uint64_t capacity() const { return capacity_; }
    std::uint64_t position() const { return position_; }
    // The bytes in use (empty for an unallocated stream).
    std::span<const std::uint8_t> bytes() const { return {data_.get(), length_}; }
    std::span<std::uint8_t> mutableBytes() { return {data_.get(), length_}; }
    std::uint8_t operator[](std::uint64_t i) const { return data_.get()[i]; }

    // Only on an unallocated stream: a zero-filled buffer of `capacity`; else nothing changes.
    void allocate(std::uint64_t capacity);
    // Below the current capacity nothing happens; otherwise a new zero-filled buffer keeps the
    // first `length` bytes and position returns to 0.
    void reserve(std::uint64_t capacity);
    // Frees the buffer; capacity and length 0, position unchanged.
    void release();
    // Sets the length to 0 (the buffer is kept); the caller refills the stream.
    void clear() { length_ = 0; }
    // Shortens the content to n bytes (no effect when n >= length).
    void truncate(std::uint64_t n) { length_ = n < length_ ? n : length_; }
    // Appends n bytes of unspecified content (growing like the appends) and returns them; the
    // caller fills them all or truncates.
    std::span<std::uint8_t> grow(std::uint64_t n);

    // Appends at `length`, growing to length + 5 × n when the bytes do not fit.
    void appendByte(std::uint8_t value);
    void appendU32(std::uint32_t value);
    void appendText(std::string_view text);
    void appendBytes(std::span<const std::uint8_t> bytes);
    // Appends the first n bytes of the source's buffer (n clamped to its length); true.
    bool appendFrom(const ByteStream& source, std::uint64_t n);

    // Moves the cursor, clamped to 0..length.
    void seek(std::int64_t offset);
    // Reads a little-endian u32 at the cursor; false (value and cursor untouched) when fewer
    // than 4 bytes remain.
    bool readU32(std::uint32_t& value);
    // Reads an n-byte text field cut at its first zero byte; "" (cursor kept) when short.
    std::string readText(std::uint64_t width);
    // Copies up to n bytes from the cursor into `dest` (replacing its content), advances.
    void readInto(ByteStream& dest, std::uint64_t n);
    // The buffer from offset 0 up to the first zero byte.
    std::string toText() const;
    // Little-endian u32 at `offset`; 0 when it lies past the end.
    std::uint32_t u32At(std::uint64_t offset) const;

    // Inserts the first n bytes of `source` at offset `at` (both clamped).
    void insertFrom(const ByteStream& source, std::uint64_t n, std::uint64_t at);
    // Removes n bytes at `at` (both clamped to the content).
    void removeRange(std::uint64_t at, std::uint64_t n);
    // Replaces the 4 bytes at `at`; the caller guarantees at + 4 <= length. True.
    bool overwriteU32(std::uint64_t at, std::uint32_t value);

    // Writes the content to a file by way of a temporary file renamed over it; false, with errno
    // the system's reason, when the file cannot be written (the old file then stays as it was).
    bool saveToFile(const std::string& path) const;
    // Replaces the content with the whole file; false when it cannot be opened for reading.
    bool loadFromFile(const std::string& path);

    // Compresses the content into the unallocated `dest` with zlib at the default level.
    // Returns zlib's result (0 = Z_OK); on failure `dest` is left empty.
    int compressTo(ByteStream& dest) const;
    // Codes 6 and 7 inflate the content into the unallocated `dest`, whose room is
    // `expectedSize` when given (capped at 16 MiB) and 16 MiB otherwise; any other code copies
    // the content. Returns zlib's result (0 = Z_OK); on failure `dest` is left empty.
    int decompressTo(std::uint32_t compression, ByteStream& dest,
                     std::optional<std::uint64_t> expectedSize = std::nullopt) const;

  private:
    using Buffer = std::unique_ptr<std::uint8_t, ByteBufferRelease>;
    static Buffer zeroedBuffer(std::uint64_t capacity);
    void ensureRoom(std::uint64_t n);
    std::uint64_t remaining() const { return position_ < length_ ? length_ - position_ : 0; }

    Buffer data_;
    std::uint64_t length_ = 0;
    std::uint64_t capacity_ = 0;
    std::uint64_t position_ = 0;
};

}  // namespace vantor
