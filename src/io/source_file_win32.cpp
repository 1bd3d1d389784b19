/*
 * Opens a file through the Windows API, wraps its handle in a C-runtime descriptor and serves
 * reads at given offsets from it. The descriptor is what the object keeps; reads and identity
 * checks turn it back into a handle. The identity comes from an open handle in the same way when
 * opening, when asked by path and when checking for change, so that results can be compared field
 * by field. The caching hints do nothing here.
 */
#include "io/source_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>

#include "io/wide_text_win32.h"

namespace vantor {

namespace {

using win32::wideOf;

// Both refusals come before the first assignment, so `out` keeps its old values when this returns
// false.
bool identityOf(HANDLE file, FileIdentity& out) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return false;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
    // Windows hands 64-bit values over as two 32-bit halves: high 1 and low 5 join to 4294967301.
    // The high half is widened first, since shifting a 32-bit value by 32 is undefined.
    const auto join = [](DWORD high, DWORD low) {
        return std::uint64_t{high} << 32 | std::uint64_t{low};
    };
    out.device = info.dwVolumeSerialNumber;
    out.inode = join(info.nFileIndexHigh, info.nFileIndexLow);
    out.size = static_cast<std::int64_t>(join(info.nFileSizeHigh, info.nFileSizeLow));
    // 100-nanosecond steps.
    out.modifiedNs = static_cast<std::int64_t>(
        join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime) * 100);
    return true;
}

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

bool fileIdentity(const std::string& path, FileIdentity& out) {
    const HANDLE file = CreateFileW(wideOf(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool known = identityOf(file, out);
    CloseHandle(file);
    return known;
}

std::shared_ptr<const SourceFile> SourceFile::open(const std::string& path) {
    // Shared for deleting too: a save renames a new archive over the one being read.
    const HANDLE file = CreateFileW(wideOf(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    // On success the descriptor owns the handle, and _close ends both; only when this call fails
    // must the handle be closed by itself.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return nullptr;
    }
    FileIdentity identity;
    // Pipes and devices can be opened by path too, but cannot be read at any offset.
    if (GetFileType(handleOf(fd)) != FILE_TYPE_DISK || !identityOf(handleOf(fd), identity)) {
        _close(fd);
        return nullptr;
    }
    return std::shared_ptr<const SourceFile>(new SourceFile(fd, path, identity));
}

SourceFile::~SourceFile() {
    _close(fd_);
}

bool SourceFile::unchanged() const {
    FileIdentity now;
    return identityOf(handleOf(fd_), now) && now == identity_;
}

bool SourceFile::readExact(std::uint64_t offset, std::uint64_t n, std::uint8_t* out) const {
    return readSome(offset, {out, n}) == n;
}

std::uint64_t SourceFile::readSome(std::uint64_t offset, std::span<std::uint8_t> out) const {
    const HANDLE file = handleOf(fd_);
    std::uint64_t got = 0;
    while (got < out.size()) {
        // An offset of its own with every read, so that threads sharing the file never race.
        OVERLAPPED at{};
        const std::uint64_t from = offset + got;
        at.Offset = static_cast<DWORD>(from);
        at.OffsetHigh = static_cast<DWORD>(from >> 32);
        DWORD n = 0;
        // ReadFile counts in 32 bits, so a large read goes in steps of at most 1 GiB: 2.5 GiB
        // takes three.
        const DWORD want = static_cast<DWORD>(std::min<std::uint64_t>(out.size() - got, 1u << 30));
        // At the end of the file ReadFile fails or gives 0 bytes; either ends the loop, and the
        // bytes read before still count.
        if (!ReadFile(file, out.data() + got, want, &n, &at) || n == 0) break;
        got += n;
    }
    return got;
}

// Windows cannot tell whether a read would wait for storage: the caller reads as usual.
bool SourceFile::readCached(std::uint64_t, std::span<std::uint8_t> out) const {
    return out.empty();
}

// The advice has no counterpart for an open file on Windows; its cache manages itself.
void SourceFile::adviseRandomReads() const {}

void SourceFile::prefetch(std::uint64_t, std::uint64_t) const {}

}  // namespace vantor
