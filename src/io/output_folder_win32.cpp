/*
 * Makes folders and files below a chosen output folder through NT calls that take one name at a
 * time, relative to a folder handle that is already open. openOutputFolder gives the first handle,
 * openSubfolder walks down from it, and writeFileIn makes a file in the folder reached. plainName
 * and tooLong check a caller's name before openRelative hands it to NT. When a folder cannot be
 * opened, or the file's name cannot be examined, classify looks at what stands there to choose the
 * outcome.
 */
#include "io/output_folder.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "io/native_path.h"
#include "io/nt_rename_win32.h"
#include "io/pending_temp_file.h"
#include "io/wide_text_win32.h"

namespace vantor {

namespace {

using win32::wideOf;

// NT's status codes that the outcomes tell apart.
constexpr NTSTATUS kNameCollision = static_cast<NTSTATUS>(0xC0000035);
constexpr NTSTATUS kNameNotFound = static_cast<NTSTATUS>(0xC0000034);
constexpr NTSTATUS kPathNotFound = static_cast<NTSTATUS>(0xC000003A);
constexpr NTSTATUS kNameInvalid = static_cast<NTSTATUS>(0xC0000033);
constexpr NTSTATUS kAccessDenied = static_cast<NTSTATUS>(0xC0000022);
constexpr NTSTATUS kNotADirectory = static_cast<NTSTATUS>(0xC0000103);
constexpr NTSTATUS kIsADirectory = static_cast<NTSTATUS>(0xC00000BA);
constexpr ULONG kFileOpen = 1, kFileCreate = 2, kFileOpenIf = 3;
constexpr ULONG kDirectoryFile = 0x1, kNonDirectoryFile = 0x40, kSynchronousIo = 0x20;
// Delete sharing matters for the temporary file: the stop handler removes it with DeleteFileW
// while the writing handle may still be open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A status without a case of its own becomes EIO, so a failure never ends up as errno 0.
int errnoOf(NTSTATUS status) {
    switch (status) {
        case kNameCollision:
            return EEXIST;
        case kNameNotFound:
        case kPathNotFound:
            return ENOENT;
        case kAccessDenied:
            return EACCES;
        case kNameInvalid:
            return EINVAL;
        case kNotADirectory:
            return ENOTDIR;
        case kIsADirectory:
            return EISDIR;
        default:
            return EIO;
    }
}

// An empty folder is the output folder itself: "" and "a" give "a", while "a" and "b" give "a/b".
std::string joined(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + '/' + name;
}

// One path component that Windows takes as a name of its own: no separators, no "." or "..",
// no device-like trailing dot or space.
bool plainName(const std::string& name) {
    // The length 4 is spelled out so that the NUL belongs to the searched set. A colon is refused
    // because "a:b" would name a stream of "a".
    return !name.empty() && name != "." && name != ".." && name.back() != '.' &&
           name.back() != ' ' &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string::npos;
}

// NTFS and its peers hold 255 UTF-16 units in one name; NT says no more than "not found".
bool tooLong(const std::string& name) {
    // Counted in UTF-16 units, not bytes: 200 Chinese characters of three UTF-8 bytes each make
    // 600 bytes but 200 units, and pass.
    return wideOf(name).size() > 255;
}

HANDLE handleOf(std::intptr_t h) {
    return reinterpret_cast<HANDLE>(h);
}

// Opens (or makes) `name` relative to the folder `at`, the name itself never followed when it
// is a link (FILE_OPEN_REPARSE_POINT). The status, and the handle on success.
NTSTATUS openRelative(HANDLE at, const std::string& name, ACCESS_MASK access, ULONG disposition,
                      ULONG options, HANDLE& out) {
    std::wstring wide = wideOf(name);
    UNICODE_STRING text;
    text.Buffer = wide.data();
    // In bytes and without a terminator, so 5 letters give 10. The cast to USHORT cannot cut a
    // name that passed tooLong: 255 units are 510 bytes.
    text.Length = static_cast<USHORT>(wide.size() * sizeof(wchar_t));
    text.MaximumLength = text.Length;
    OBJECT_ATTRIBUTES attributes;
    // With `at` as the root, the lookup starts in that open folder, whatever happens to the path
    // above it. Case is ignored, so "A.npk" finds "a.npk".
    InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, at, nullptr);
    IO_STATUS_BLOCK io{};
    // Synchronous I/O requires SYNCHRONIZE access, and the later WriteFile calls pass no
    // OVERLAPPED, so they depend on it.
    return NtCreateFile(&out, access | SYNCHRONIZE, &attributes, &io, nullptr,
                        FILE_ATTRIBUTE_NORMAL, kShareAll, disposition,
                        options | kSynchronousIo | FILE_OPEN_REPARSE_POINT, nullptr, 0);
}

// INVALID_FILE_ATTRIBUTES has every bit set, so a caller that tests the link bit straight away
// takes a failed query for a link and refuses the name.
DWORD attributesOf(HANDLE file) {
    FILE_BASIC_INFO info{};
    return GetFileInformationByHandleEx(file, FileBasicInfo, &info, sizeof info)
               ? info.FileAttributes
               : INVALID_FILE_ATTRIBUTES;
}

// What stands at `name` in `at` when making it failed with `status`.
WriteOutcome classify(HANDLE at, const std::string& name, NTSTATUS status, std::string where,
                      bool wantFolder) {
    HANDLE there = nullptr;
    // Asks for neither a folder nor a file, so either kind opens and can be told apart.
    if (NT_SUCCESS(openRelative(at, name, FILE_READ_ATTRIBUTES, kFileOpen, 0, there))) {
        const DWORD attributes = attributesOf(there);
        CloseHandle(there);
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            // Tested first, because a link to a folder can carry the directory bit as well.
            if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
                return {WriteProblem::kLinkInTree, 0, std::move(where)};
            const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (wantFolder && !folder) return {WriteProblem::kNotAFolder, 0, std::move(where)};
            if (!wantFolder && folder) return {WriteProblem::kNotAFile, 0, std::move(where)};
        }
    }
    // Reached when nothing there could be opened or read, or when its kind is the wanted one, such
    // as a folder that denied access; the original status then gives the reason.
    return {WriteProblem::kFailed, errnoOf(status), std::move(where)};
}

}  // namespace

OpenFolder::~OpenFolder() {
    if (handle_ != kNone) CloseHandle(handleOf(handle_));
}

// The source is left at kNone, so just one of the two objects closes the handle.
OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : handle_(std::exchange(other.handle_, kNone)), path_(std::move(other.path_)) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    if (this != &other) {
        if (handle_ != kNone) CloseHandle(handleOf(handle_));
        handle_ = std::exchange(other.handle_, kNone);
        path_ = std::move(other.path_);
    }
    return *this;
}

// Opening the folder decides the outcome, not create_directories, whose error is looked at only if
// the open fails. On success the path of `out` stays empty, the base that joined builds on.
WriteOutcome openOutputFolder(const std::string& path, OpenFolder& out) {
    out = OpenFolder();
    const std::filesystem::path folder = nativePath(path.empty() ? "." : path);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The user chose this folder: a link there is followed.
    const HANDLE handle =
        CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY | FILE_TRAVERSE | SYNCHRONIZE, kShareAll,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {WriteProblem::kOutputFolder, ec ? ec.value() : ENOENT, ""};
    // Backup semantics open a file as well: a file there is no output folder.
    if (!(attributesOf(handle) & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(handle);
        return {WriteProblem::kOutputFolder, ENOTDIR, ""};
    }
    out.handle_ = reinterpret_cast<std::intptr_t>(handle);
    return {};
}

// For names "a" and "b", "a" is opened from the base and "b" from the handle of "a", with `where`
// growing to "a/b". `base` and `out` must be different objects, since `out` is closed first.
// Folders made before a failure stay.
WriteOutcome openSubfolder(const OpenFolder& base, std::span<const std::string> names,
                           OpenFolder& out) {
    out = OpenFolder();
    OpenFolder current;
    HANDLE at = handleOf(base.handle_);
    std::string where = base.path();
    constexpr ACCESS_MASK kAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES;
    for (const std::string& name : names) {
        where = joined(where, name);
        if (!plainName(name)) return {WriteProblem::kFailed, EINVAL, where};
        if (tooLong(name)) return {WriteProblem::kNameTooLong, ENAMETOOLONG, where};
        HANDLE opened = nullptr;
        const NTSTATUS status =
            openRelative(at, name, kAccess, kFileOpenIf, kDirectoryFile, opened);
        if (!NT_SUCCESS(status)) return classify(at, name, status, where, true);
        // A link to a folder opens successfully as the link itself, so success alone does not
        // prove a real folder.
        if (attributesOf(opened) & FILE_ATTRIBUTE_REPARSE_POINT) {
            CloseHandle(opened);
            return {WriteProblem::kLinkInTree, 0, where};
        }
        // The parent is closed only now, after its child was opened relative to it.
        current = OpenFolder();
        current.handle_ = reinterpret_cast<std::intptr_t>(opened);
        at = opened;
    }
    if (!current.isOpen()) {
        // No names: the base itself, opened once more so `out` owns its handle.
        HANDLE copy = nullptr;
        if (!DuplicateHandle(GetCurrentProcess(), handleOf(base.handle_), GetCurrentProcess(),
                             &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
            return {WriteProblem::kFailed, EIO, where};
        current.handle_ = reinterpret_cast<std::intptr_t>(copy);
    }
    current.path_ = where;
    out = std::move(current);
    return {};
}

// Checks what stands at the name, fills a new temporary file through `produce`, then renames it
// over the name. Until that rename an earlier file keeps its content.
WriteOutcome writeFileIn(const OpenFolder& folder, const std::string& name,
                         const ByteProducer& produce) {
    std::string where = joined(folder.path(), name);
    if (!plainName(name)) return {WriteProblem::kFailed, EINVAL, where};
    if (tooLong(name)) return {WriteProblem::kNameTooLong, ENAMETOOLONG, where};
    const HANDLE dir = handleOf(folder.handle_);
    HANDLE existing = nullptr;
    const NTSTATUS found = openRelative(dir, name, FILE_READ_ATTRIBUTES, kFileOpen, 0, existing);
    if (NT_SUCCESS(found)) {
        const DWORD attributes = attributesOf(existing);
        CloseHandle(existing);
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return {WriteProblem::kLinkInTree, 0, where};
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {WriteProblem::kNotAFile, 0, where};
    } else if (found != kNameNotFound) {
        return classify(dir, name, found, where, false);
    }

    // A temporary name in the same folder, renamed into place once complete.
    std::string temp;
    HANDLE file = nullptr;
    NTSTATUS status = kNameCollision;
    // A stop event removes the temporary file: it is registered under the folder's full path.
    PendingTempFile pending;
    std::wstring folderPath(32768, L'\0');
    // The returned length trims the buffer. On failure it is 0, and the file is then written
    // without being registered for removal.
    folderPath.resize(GetFinalPathNameByHandleW(
        dir, folderPath.data(), static_cast<DWORD>(folderPath.size()), FILE_NAME_NORMALIZED));
    // Starting from kNameCollision lets the first round run. A leftover with the same process,
    // thread and attempt number makes creation collide, and the next number is tried; another
    // status ends the loop.
    for (int attempt = 0; attempt < 16 && status == kNameCollision; ++attempt) {
        temp = ".vantor-" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(GetCurrentThreadId()) + "-" + std::to_string(attempt) + ".tmp";
        if (!folderPath.empty()) pending.arm(win32::utf8Of(folderPath) + "\\" + temp);
        pending.create([&] {
            // DELETE access is needed later, both to rename the file and to remove it through this
            // handle.
            status = openRelative(dir, temp, GENERIC_WRITE | DELETE, kFileCreate, kNonDirectoryFile,
                                  file);
        });
    }
    if (!NT_SUCCESS(status)) return {WriteProblem::kFailed, errnoOf(status), where};

    int error = 0;
    // Writes at most 1 GiB a call, as WriteFile counts in a DWORD: 2.5 GiB take at least three
    // calls. A write of 0 bytes counts as failure, or the loop would never end. The sink refers to
    // locals, so `produce` must not keep it.
    const ByteSink sink = [file, &error](std::span<const std::uint8_t> bytes) {
        for (std::size_t at = 0; at < bytes.size();) {
            DWORD n = 0;
            const DWORD want =
                static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1u << 30));
            if (!WriteFile(file, bytes.data() + at, want, &n, nullptr) || n == 0) {
                error = EIO;
                return false;
            }
            at += n;
        }
        return true;
    };
    // If `produce` gives up by itself, `error` stays 0 and the outcome is kFailed without an
    // errno.
    bool ok = produce(sink);
    if (ok) {
        // Renamed relative to the folder's handle, over an older file of the name. Through NT
        // itself: the Win32 call may turn a plain name into one below the current folder.
        const NTSTATUS renamed =
            win32::renameOpenFile(file, dir, wideOf(name), win32::kRenameReplaceIfExists);
        ok = NT_SUCCESS(renamed);
        if (!ok) error = errnoOf(renamed);
    }
    if (!ok) {
        // Only marks the file; it disappears when the handle is closed below.
        FILE_DISPOSITION_INFO gone{TRUE};
        SetFileInformationByHandle(file, FileDispositionInfo, &gone, sizeof gone);
    }
    CloseHandle(file);
    // Disarmed after the close, so a stop event before that still finds the path registered. After
    // a rename the temporary name no longer exists.
    pending.disarm();
    if (!ok) return {WriteProblem::kFailed, error, where};
    return {};
}

}  // namespace vantor
