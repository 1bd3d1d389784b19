#pragma once
// Whole-file reading and crash-safe whole-file writing on native (UTF-8) paths.

#include <cstdint>
#include <span>
#include <string>

#include "io/pending_temp_file.h"

namespace vantor {

// Writes a file so that the old one survives any failure and a killed process leaves nothing
// behind. The bytes go into an unnamed file (O_TMPFILE) in the target's folder, linked into
// place on commit(); where the file system has no unnamed files, into a hidden named file
// beside the target that the stop signals remove (PendingTempFile). The target's owner, group
// and mode are kept when it exists; a symbolic link is followed and its target replaced. Without
// commit() the temporary file goes and the target is untouched.
class AtomicFile {
  public:
    enum class Temp { kUnnamedIfPossible, kNamed };
    explicit AtomicFile(const std::string& path, Temp temp = Temp::kUnnamedIfPossible);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // True when the temporary file could be created.
    bool isOpen() const { return fd_ >= 0; }
    // Appends bytes; false (and the file is abandoned) on any write error.
    bool write(std::span<const std::uint8_t> bytes);
    // Appends `length` bytes of another open file from `offset`, copied inside the kernel.
    // kUnsupported (nothing written) when the two files cannot be copied that way; kFailed
    // (the file is abandoned) when the source ends early or a write fails.
    enum class CopyResult { kDone, kUnsupported, kFailed };
    CopyResult copyFrom(int fd, std::uint64_t offset, std::uint64_t length);
    // Puts the new file in place of the target, on the disk before it takes the target's name
    // and with the name change itself made durable; false (target untouched) when anything
    // failed.
    bool commit();
    // The system's error number of the first failure; 0 when nothing failed.
    int error() const { return error_; }

  private:
    bool openNamed();
    bool linkUnnamed();
    void abandon();
    // Counts `n` more bytes written and starts writing the finished ones to the disk.
    void wrote(std::uint64_t n);

    std::string target_;
    std::string temp_;  // the named temporary file, once there is one
    int fd_ = -1;
    bool unnamed_ = false;
    bool failed_ = false;
    int error_ = 0;
    std::uint64_t written_ = 0;  // bytes written so far
    std::uint64_t flushed_ = 0;  // of which the disk has been asked to take
    PendingTempFile pending_;
};

// Size in bytes of a regular file; -1 when it does not exist, is not a regular file or
// cannot be examined.
std::int64_t regularFileSize(const std::string& path);
// The same for an open file descriptor.
std::int64_t regularFileSize(int fd);

// An open file descriptor, closed when the object goes.
class OpenFile {
  public:
    // Opens a regular file for reading; isOpen() tells whether it worked. Anything else (a
    // FIFO, a device, a folder) is refused at once, never waited on.
    explicit OpenFile(const std::string& path);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
};

}  // namespace vantor
