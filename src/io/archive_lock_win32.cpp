#include "io/archive_lock.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <thread>

#include "io/wide_text_win32.h"

namespace vantor {

namespace {

using win32::utf8Of;
using win32::wideOf;

HANDLE handleOf(std::intptr_t h) {
    return reinterpret_cast<HANDLE>(h);
}

// Every program may read, write, rename and delete the file while the lock is held: saves
// replace an archive by renaming a new file over it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE openFile(const std::string& path) {
    return CreateFileW(wideOf(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool sameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION x{}, y{};
    return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
           x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
           x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

bool namesFile(const std::string& path, HANDLE locked) {
    const HANDLE byPath = openFile(path);
    if (byPath == INVALID_HANDLE_VALUE) return false;
    const bool same = sameFile(byPath, locked);
    CloseHandle(byPath);
    return same;
}

// Windows locks byte ranges, and a locked range cannot be read by others: the lock takes one
// byte far past any archive's end, so readers are never stopped.
bool lockFarByte(HANDLE file) {
    OVERLAPPED at{};
    at.Offset = 0xFFFFFFFE;
    at.OffsetHigh = 0x7FFFFFFF;
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
}

}  // namespace

ArchiveLock::Result ArchiveLock::lock(const std::string& path, std::chrono::milliseconds wait) {
    using Clock = std::chrono::steady_clock;
    release();
    const auto deadline = Clock::now() + wait;
    std::chrono::milliseconds pause{2};
    for (;;) {
        const HANDLE file = openFile(path);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                       ? Result::kNoFile
                       : Result::kUnsupported;
        }
        if (GetFileType(file) != FILE_TYPE_DISK) {
            CloseHandle(file);
            return Result::kUnsupported;
        }
        bool locked = false;
        for (;;) {
            if (lockFarByte(file)) {
                locked = true;
                break;
            }
            const DWORD error = GetLastError();
            const auto now = Clock::now();
            if (error != ERROR_LOCK_VIOLATION || now >= deadline) break;
            std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
            pause = std::min(pause * 2, std::chrono::milliseconds{50});
        }
        if (!locked) {
            const DWORD error = GetLastError();
            CloseHandle(file);
            return error == ERROR_LOCK_VIOLATION ? Result::kBusy : Result::kUnsupported;
        }
        if (namesFile(path, file)) {
            handle_ = reinterpret_cast<std::intptr_t>(file);
            return Result::kLocked;
        }
        // The holder we waited for renamed a new archive over the path: lock that one.
        CloseHandle(file);
        if (Clock::now() >= deadline) return Result::kBusy;
    }
}

bool ArchiveLock::covers(const std::string& path) const {
    return handle_ != kNone && namesFile(path, handleOf(handle_));
}

void ArchiveLock::release() {
    if (handle_ != kNone) {
        CloseHandle(handleOf(handle_));  // closing the handle drops its lock
        handle_ = kNone;
    }
}

}  // namespace vantor
