#include "io/atomic_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "io/nt_rename_win32.h"
#include "io/wide_text_win32.h"

namespace vantor {

namespace {

using win32::wideOf;

// The C runtime's descriptors stand in for POSIX ones: the same int handles, errno set.

// A short hidden name beside the target.
std::string tempNameBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const auto slash = target.find_last_of("/\\");
    const std::string dir =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    return dir + ".vantor-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(counter.fetch_add(1)) + ".tmp";
}

bool isRegular(const std::string& path, bool& exists) {
    const DWORD attributes = GetFileAttributesW(wideOf(path).c_str());
    exists = attributes != INVALID_FILE_ATTRIBUTES;
    return exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// errno for the last Windows error of a file call.
int errnoOfLastError() {
    switch (GetLastError()) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        default:
            return EIO;
    }
}

// `path` made absolute: Wine's ReplaceFileW fails on a relative replacement name.
std::wstring fullPathOf(const std::wstring& path) {
    std::wstring full(32768, L'\0');
    full.resize(
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    return full.empty() ? path : full;
}

// Renames `temp` (both absolute) over `target` with POSIX semantics (Windows 10 1709 and later):
// the classic replace is refused while anyone holds the target open, as the archive's lock and its
// reader do during a save. False where the system or the file system has no such rename.
bool renameOverOpenTarget(const std::wstring& temp, const std::wstring& target) {
    const std::wstring name = L"\\??\\" + target;
    const HANDLE file = CreateFileW(temp.c_str(), DELETE | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const NTSTATUS status = win32::renameOpenFile(
        file, nullptr, name, win32::kRenameReplaceIfExists | win32::kRenamePosixSemantics);
    CloseHandle(file);
    return NT_SUCCESS(status);
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path, Temp) : target_(path) {
    bool exists = false;
    if (!isRegular(target_, exists) && exists) {
        error_ = EISDIR;
        return;
    }
    // Windows has no unnamed files: always a named one that console stop events remove.
    if (!openNamed()) error_ = errno;
}

bool AtomicFile::openNamed() {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp_ = tempNameBeside(target_);
        pending_.arm(temp_);
        pending_.create([&] {
            fd_ = _wopen(wideOf(temp_).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                         _S_IREAD | _S_IWRITE);
        });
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
    const int kept = errno;
    if (fd_ >= 0) {
        _close(fd_);
        fd_ = -1;
        DeleteFileW(wideOf(temp_).c_str());
    }
    pending_.disarm();
    errno = kept;
}

void AtomicFile::wrote(std::uint64_t n) {
    written_ += n;
    flushed_ = written_;
}

bool AtomicFile::write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0 || failed_) return false;
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const int n = _write(fd_, p, static_cast<unsigned>(std::min<std::size_t>(left, 1u << 30)));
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

AtomicFile::CopyResult AtomicFile::copyFrom(int, std::uint64_t, std::uint64_t) {
    return fd_ < 0 || failed_ ? CopyResult::kFailed : CopyResult::kUnsupported;
}

bool AtomicFile::commit() {
    if (fd_ < 0 || failed_) {
        abandon();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    // On the disk before it takes the target's name.
    error_ = _commit(fd) == 0 ? 0 : errno;
    if (_close(fd) != 0 && error_ == 0) error_ = errno;
    if (error_ == 0) {
        const std::wstring target = fullPathOf(wideOf(target_)), temp = fullPathOf(wideOf(temp_));
        bool exists = false;
        isRegular(target_, exists);
        // ReplaceFileW keeps the target's attributes and security; a new target is a move.
        const bool replaced =
            exists ? renameOverOpenTarget(temp, target) ||
                         ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                   : MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
        if (!replaced) error_ = errnoOfLastError();
    }
    if (error_ != 0) DeleteFileW(wideOf(temp_).c_str());
    pending_.disarm();
    return error_ == 0;
}

bool AtomicFile::linkUnnamed() {
    return false;
}

std::int64_t regularFileSize(int fd) {
    struct _stat64 st {};
    if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFREG) == 0) return -1;
    return st.st_size;
}

OpenFile::OpenFile(const std::string& path)
    : fd_(_wopen(wideOf(path).c_str(), _O_RDONLY | _O_BINARY)) {
    if (fd_ >= 0 && regularFileSize(fd_) < 0) {
        _close(fd_);
        fd_ = -1;
    }
}

OpenFile::~OpenFile() {
    if (fd_ >= 0) _close(fd_);
}

std::int64_t regularFileSize(const std::string& path) {
    struct _stat64 st {};
    if (_wstat64(wideOf(path).c_str(), &st) != 0 || (st.st_mode & _S_IFREG) == 0) return -1;
    return st.st_size;
}

}  // namespace vantor
