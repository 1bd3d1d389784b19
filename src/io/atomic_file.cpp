#include "io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace vantor {

namespace {

std::string resolveTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) != nullptr) return resolved;
    }
    return path;
}

std::string folderOf(const std::string& target) {
    const auto slash = target.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : target.substr(0, slash);
}

// A short hidden name: the target's own name may already take the 255 bytes a name can have.
std::string tempNameBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const auto slash = target.rfind('/');
    const std::string dir =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    return dir + ".vantor-" + std::to_string(getpid()) + "-" +
           std::to_string(counter.fetch_add(1)) + ".tmp";
}

// Makes a rename or link in the folder of `target` survive a power loss.
void syncFolderOf(const std::string& target) {
    const int fd = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Closes `fd` after its bytes have reached the disk; 0 or the errno of the failure.
int syncAndClose(int fd) {
    const int synced = fsync(fd) == 0 ? 0 : errno;
    const int closed = close(fd) == 0 ? 0 : errno;
    return synced != 0 ? synced : closed;
}

// Gives the unnamed file `fd` the name `name`; 0 or the errno of the failure.
int linkInto(int fd, const std::string& name) {
    // Through /proc needs no privilege; AT_EMPTY_PATH serves where /proc is not mounted.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != ENOENT) return errno;
    return linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path, Temp temp) : target_(resolveTarget(path)) {
    struct stat st {};
    const bool exists = stat(target_.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        error_ = EISDIR;
        return;
    }
    if (temp == Temp::kUnnamedIfPossible) {
        // 0666 lets the umask decide the mode of a new file, as a plain creation would.
        fd_ = open(folderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        unnamed_ = fd_ >= 0;
    }
    if (fd_ < 0 && !openNamed()) {
        error_ = errno;
        return;
    }
    if (exists) {
        // The replacement is the same file to everyone else: owner, group and mode kept (the
        // owner only where this process may give it away; the mode after it, as chown can
        // clear the set-id bits).
        if (fchown(fd_, st.st_uid, st.st_gid) != 0) fchown(fd_, static_cast<uid_t>(-1), st.st_gid);
        fchmod(fd_, st.st_mode & 07777);
    }
}

bool AtomicFile::openNamed() {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp_ = tempNameBeside(target_);
        // Registered before it exists, so no moment passes where a stop signal would miss it.
        pending_.arm(temp_);
        pending_.create(
            [&] { fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
        if (fd_ >= 0) return true;
        pending_.disarm();
        if (errno != EEXIST) break;
    }
    temp_.clear();
    return false;
}

AtomicFile::~AtomicFile() {
    abandon();
}

void AtomicFile::abandon() {
    const int kept = errno;  // the failure's reason outlives the clean-up
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
        if (!unnamed_) unlink(temp_.c_str());
    }
    pending_.disarm();
    errno = kept;
}

// Bytes written between two requests that the disk take them.
constexpr std::uint64_t kFlushStep = std::uint64_t{8} << 20;

void AtomicFile::wrote(std::uint64_t n) {
    written_ += n;
    // The disk writes while the rest is copied, so the final fsync waits for little more than
    // the last step: a large save then takes about as long as a plain copy.
    if (written_ - flushed_ >= kFlushStep) {
        sync_file_range(fd_, static_cast<off_t>(flushed_), static_cast<off_t>(written_ - flushed_),
                        SYNC_FILE_RANGE_WRITE);
        flushed_ = written_;
    }
}

bool AtomicFile::write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0 || failed_) return false;
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left < (1u << 30) ? left : (1u << 30));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            error_ = n < 0 ? errno : EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
        wrote(static_cast<std::uint64_t>(n));
    }
    return true;
}

AtomicFile::CopyResult AtomicFile::copyFrom(int fd, std::uint64_t offset, std::uint64_t length) {
    if (fd_ < 0 || failed_) return CopyResult::kFailed;
    off_t from = static_cast<off_t>(offset);
    std::uint64_t copied = 0;
    while (copied < length) {
        const std::uint64_t chunk = std::min<std::uint64_t>(length - copied, kFlushStep);
        const ssize_t n = copy_file_range(fd, &from, fd_, nullptr, chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && copied == 0 &&
            (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
            return CopyResult::kUnsupported;
        }
        if (n <= 0) {
            failed_ = true;
            error_ = n < 0 ? errno : EIO;
            return CopyResult::kFailed;
        }
        copied += static_cast<std::uint64_t>(n);
        wrote(static_cast<std::uint64_t>(n));
    }
    return CopyResult::kDone;
}

bool AtomicFile::commit() {
    if (fd_ < 0 || failed_) {
        abandon();
        return false;
    }
    if (unnamed_) return linkUnnamed();
    const int fd = fd_;
    fd_ = -1;
    error_ = syncAndClose(fd);
    if (error_ == 0 && rename(temp_.c_str(), target_.c_str()) != 0) error_ = errno;
    if (error_ != 0) unlink(temp_.c_str());
    pending_.disarm();
    if (error_ != 0) return false;
    syncFolderOf(target_);
    return true;
}

bool AtomicFile::linkUnnamed() {
    const int fd = fd_;
    fd_ = -1;
    // On the disk before it has a name: a power loss never leaves an empty file in place.
    if (fsync(fd) != 0) {
        error_ = errno;
        close(fd);
        return false;
    }
    struct stat st {};
    if (lstat(target_.c_str(), &st) != 0 && errno == ENOENT) {
        // Nothing to replace: the file appears under its own name at once, complete.
        const int error = linkInto(fd, target_);
        if (error == 0) {
            if (close(fd) == 0) {
                syncFolderOf(target_);
                return true;
            }
            error_ = errno;
            unlink(target_.c_str());
            return false;
        }
        if (error != EEXIST) {
            error_ = error;
            close(fd);
            return false;
        }
    }
    // Linux cannot link over an existing name, so the file is named beside the target and
    // renamed over it at once; only this short moment has a name a stop signal must remove.
    int error = EEXIST;
    for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
        temp_ = tempNameBeside(target_);
        pending_.arm(temp_);
        error = EINTR;
        pending_.create([&] { error = linkInto(fd, temp_); });
        if (error != 0) pending_.disarm();
    }
    if (error != 0) {
        error_ = error;
        close(fd);
        return false;
    }
    if (close(fd) != 0 || rename(temp_.c_str(), target_.c_str()) != 0) error_ = errno;
    if (error_ != 0) unlink(temp_.c_str());
    pending_.disarm();
    if (error_ != 0) return false;
    syncFolderOf(target_);
    return true;
}

std::int64_t regularFileSize(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}

OpenFile::OpenFile(const std::string& path)
    // Non-blocking: opening a FIFO would otherwise wait for a writer, for ever.
    : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
    if (fd_ >= 0 && regularFileSize(fd_) < 0) {
        close(fd_);
        fd_ = -1;
    }
}

OpenFile::~OpenFile() {
    if (fd_ >= 0) close(fd_);
}

std::int64_t regularFileSize(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}

}  // namespace vantor
