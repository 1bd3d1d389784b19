/*
 * Reads a regular file by offset through one descriptor held for the object's lifetime. The
 * identity taken at opening lets a later check notice that the file was changed.
 */
#include "io/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vantor {

namespace {

// The time is joined into nanoseconds: 2 s and 5 ns give 2000000005.
FileIdentity identityOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            st.st_size, std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace

// Looks the path up afresh, so it sees a file put in its place, which unchanged() on the open
// descriptor does not.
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
    // Asked of the descriptor, so the file checked is the one that will be read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    return std::shared_ptr<const SourceFile>(new SourceFile(fd, path, identityOf(st)));
}

SourceFile::~SourceFile() {
    close(fd_);
}

bool SourceFile::unchanged() const {
    struct stat st {};
    return fstat(fd_, &st) == 0 && identityOf(st) == identity_;
}

bool SourceFile::readExact(std::uint64_t offset, std::uint64_t n, std::uint8_t* out) const {
    return readSome(offset, {out, n}) == n;
}

// Continues after short reads and interruptions. End of file and errors both end the loop, so a
// count below the size does not tell which occurred.
std::uint64_t SourceFile::readSome(std::uint64_t offset, std::span<std::uint8_t> out) const {
    std::uint64_t got = 0;
    while (got < out.size()) {
        const ssize_t r =
            pread(fd_, out.data() + got, std::min<std::uint64_t>(out.size() - got, 1u << 30),
                  static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<std::uint64_t>(r);
    }
    return got;
}

// RWF_NOWAIT makes the read give up instead of waiting for the disk. On false, `out` may be partly
// filled.
bool SourceFile::readCached(std::uint64_t offset, std::span<std::uint8_t> out) const {
    if (out.empty()) return true;
    iovec v{out.data(), out.size()};
    return preadv2(fd_, &v, 1, static_cast<off_t>(offset), RWF_NOWAIT) ==
           static_cast<ssize_t>(out.size());
}

void SourceFile::adviseRandomReads() const {
    posix_fadvise(fd_, 0, 0, POSIX_FADV_RANDOM);
}

// Only a hint, so its result is ignored. A length of 0 means up to the end of the file.
void SourceFile::prefetch(std::uint64_t offset, std::uint64_t n) const {
    posix_fadvise(fd_, static_cast<off_t>(offset), static_cast<off_t>(n), POSIX_FADV_WILLNEED);
}

}  // namespace vantor
