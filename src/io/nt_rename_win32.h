#pragma once
// Renaming an open file through NT itself, for io's Windows files only: the Win32 call may
// turn a plain name into one below the current folder, and has no POSIX-semantics form on
// older headers.

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vantor::win32 {

// The flags of FILE_RENAME_INFORMATION_EX; the older form has one boolean in their place.
constexpr ULONG kRenameReplaceIfExists = 0x1, kRenamePosixSemantics = 0x2;

// Renames `file` (opened with DELETE access) to `name`: relative to the folder `root`, or an NT
// path ("\??\C:\...") when `root` is null. `flags` beyond replacing take the extended form
// (Windows 10 1709 and later). NT's status.
inline NTSTATUS renameOpenFile(HANDLE file, HANDLE root, const std::wstring& name, ULONG flags) {
    constexpr auto kFileRenameInformationEx = static_cast<FILE_INFORMATION_CLASS>(65);
    std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    const bool extended = (flags & ~kRenameReplaceIfExists) != 0;
    if (extended) {
        std::memcpy(buffer.data(), &flags, sizeof flags);
    } else {
        rename->ReplaceIfExists = (flags & kRenameReplaceIfExists) != 0;
    }
    rename->RootDirectory = root;
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), rename->FileName);
    IO_STATUS_BLOCK io{};
    return NtSetInformationFile(file, &io, rename, static_cast<ULONG>(buffer.size()),
                                extended ? kFileRenameInformationEx : FileRenameInformation);
}

}  // namespace vantor::win32
