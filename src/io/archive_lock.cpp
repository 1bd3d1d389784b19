#include "io/archive_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace vantor {

namespace {

bool namesFile(const std::string& path, int fd) {
    struct stat byPath {
    }, byFd{};
    return stat(path.c_str(), &byPath) == 0 && fstat(fd, &byFd) == 0 &&
           byPath.st_dev == byFd.st_dev && byPath.st_ino == byFd.st_ino;
}

}  // namespace

ArchiveLock::Result ArchiveLock::lock(const std::string& path, std::chrono::milliseconds wait) {
    using Clock = std::chrono::steady_clock;
    release();
    const auto deadline = Clock::now() + wait;
    std::chrono::milliseconds pause{2};
    // Read-only is enough for flock(), so a write-protected archive in a writable folder (which
    // a save may still replace) is locked too, and watchers see no close-after-write. NFS
    // emulates flock() with byte-range locks, which want a writable descriptor: EBADF there.
    int access = O_RDONLY;
    for (;;) {
        // O_NONBLOCK: a FIFO must not hang us.
        const int fd = open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return errno == ENOENT ? Result::kNoFile : Result::kUnsupported;
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(fd);
            return Result::kUnsupported;
        }
        int error = 0;
        for (;;) {
            if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
                error = 0;
                break;
            }
            error = errno;
            if (error == EINTR) continue;
            const auto now = Clock::now();
            if (error != EWOULDBLOCK || now >= deadline) break;
            std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
            pause = std::min(pause * 2, std::chrono::milliseconds{50});
        }
        if (error == EBADF && access == O_RDONLY) {
            close(fd);
            access = O_RDWR;
            continue;
        }
        if (error != 0) {
            close(fd);
            return error == EWOULDBLOCK ? Result::kBusy : Result::kUnsupported;
        }
        if (namesFile(path, fd)) {
            handle_ = fd;
            return Result::kLocked;
        }
        // The holder we waited for renamed a new archive over the path: lock that one.
        close(fd);
        if (Clock::now() >= deadline) return Result::kBusy;
    }
}

bool ArchiveLock::covers(const std::string& path) const {
    return handle_ != kNone && namesFile(path, static_cast<int>(handle_));
}

void ArchiveLock::release() {
    if (handle_ != kNone) {
        close(static_cast<int>(handle_));  // closing the only descriptor drops the flock
        handle_ = kNone;
    }
}

}  // namespace vantor
