#pragma once
// SourceFile: a file open for reading at any offset (an archive the editor has open), with its
// identity when it was opened, so that a change by another program can be told.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vantor {

// What identifies one state of a file: which file it is, its size and last change.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

// Fills `out` with the identity of the file at `path` (symbolic links followed); false when it
// cannot be examined.
bool fileIdentity(const std::string& path, FileIdentity& out);

// An open file. Reads give what the file holds at that moment, so another program shortening
// the file makes a read fail, never crash.
class SourceFile {
  public:
    // The opened file, or nullptr when it cannot be opened or is not a regular file.
    static std::shared_ptr<const SourceFile> open(const std::string& path);
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // The system's handle (a file descriptor), for copying ranges inside the kernel.
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    const FileIdentity& identity() const { return identity_; }
    // True while the open file still has the size and change time it had when opened.
    bool unchanged() const;
    // Reads exactly n bytes at `offset` into `out`; false when the file ends first or fails.
    bool readExact(std::uint64_t offset, std::uint64_t n, std::uint8_t* out) const;
    // Reads up to `out.size()` bytes at `offset`; the number read, short when the file ends
    // first or a read fails.
    std::uint64_t readSome(std::uint64_t offset, std::span<std::uint8_t> out) const;
    // Reads `out.size()` bytes at `offset` only when they are in memory already; false when
    // reading them would wait for storage, or the system cannot tell.
    bool readCached(std::uint64_t offset, std::span<std::uint8_t> out) const;
    // Tells the system that reads will be small and far apart (nothing gained by reading ahead).
    void adviseRandomReads() const;
    // Asks the system to fetch `n` bytes at `offset` in the background.
    void prefetch(std::uint64_t offset, std::uint64_t n) const;

  private:
    SourceFile(int fd, std::string path, const FileIdentity& identity)
        : fd_(fd), path_(std::move(path)), identity_(identity) {}
    int fd_;
    std::string path_;
    FileIdentity identity_;
};

}  // namespace vantor
