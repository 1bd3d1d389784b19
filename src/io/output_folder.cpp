/*
 * Creates output folders and writes files in them relative to open directory descriptors, so that
 * symbolic links below the output folder are refused, not followed. The output folder is opened by
 * path, subfolders are reached from it one name at a time, and a file is written under a temporary
 * name in its folder and then renamed. Each step hands the next an OpenFolder that owns its
 * descriptor, and reports trouble as a WriteOutcome, where an empty one means success.
 */
#include "io/output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "io/pending_temp_file.h"

namespace vantor {

namespace {

std::string joined(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + '/' + name;
}

// Accepts a single path component only, so a name cannot lead out of its folder. The explicit
// length 2 makes the search include the zero byte, at which c_str() would otherwise cut the name
// short.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

// What stands at `name` in `dirFd` when making it failed with `error`.
WriteOutcome classify(int dirFd, const std::string& name, int error, std::string where,
                      bool wantFolder) {
    // Tested first because looking up the same name below would fail for the same reason.
    if (error == ENAMETOOLONG) return {WriteProblem::kNameTooLong, error, std::move(where)};
    struct stat st {};
    if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) return {WriteProblem::kLinkInTree, 0, std::move(where)};
        if (wantFolder && !S_ISDIR(st.st_mode))
            return {WriteProblem::kNotAFolder, 0, std::move(where)};
        if (!wantFolder && !S_ISREG(st.st_mode))
            return {WriteProblem::kNotAFile, 0, std::move(where)};
    }
    // Nothing stands there, or it is of the wanted kind, so the original error is the best
    // explanation.
    return {WriteProblem::kFailed, error, std::move(where)};
}

// Loops because write() may take fewer bytes than offered. `error` is set only on failure; a
// result of 0 sets no errno, so EIO stands in for it.
bool writeAll(int fd, std::span<const std::uint8_t> bytes, int& error) {
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left < (1u << 30) ? left : (1u << 30));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

OpenFolder::~OpenFolder() {
    if (handle_ != kNone) close(static_cast<int>(handle_));
}

// The source is left at kNone, so its destructor does not close the descriptor that moved here.
OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : handle_(std::exchange(other.handle_, kNone)), path_(std::move(other.path_)) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    if (this != &other) {
        if (handle_ != kNone) close(static_cast<int>(handle_));
        handle_ = std::exchange(other.handle_, kNone);
        path_ = std::move(other.path_);
    }
    return *this;
}

WriteOutcome openOutputFolder(const std::string& path, OpenFolder& out) {
    // Emptied first, so a failed call leaves `out` closed.
    out = OpenFolder();
    const std::string folder = path.empty() ? "." : path;
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        struct stat st {};
        // A link to nothing also opens as ENOENT; it is reported instead of creating folders
        // through it.
        if (lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return {WriteProblem::kOutputFolder, ENOENT, ""};
        std::error_code ec;
        // The result in `ec` does not decide: the second open does, so a folder that someone else
        // made meanwhile is accepted.
        std::filesystem::create_directories(folder, ec);
        fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder above it that is a link to nothing shows as missing once more.
        if (fd < 0 && errno == ENOENT) return {WriteProblem::kOutputFolder, ec.value(), ""};
    }
    if (fd < 0) return {WriteProblem::kOutputFolder, errno, ""};
    // path_ is not set here, so the output folder's own path does not appear in the `where` texts
    // built later.
    out.handle_ = fd;
    return {};
}

WriteOutcome openSubfolder(const OpenFolder& base, std::span<const std::string> names,
                           OpenFolder& out) {
    // `base` is read after this, so `out` must be a different object.
    out = OpenFolder();
    OpenFolder current;
    int at = static_cast<int>(base.handle_);
    std::string where = base.path();
    for (const std::string& name : names) {
        where = joined(where, name);
        if (!plainName(name)) return {WriteProblem::kFailed, EINVAL, where};
        // O_NOFOLLOW guards only the last component of a path; opening one name at a time makes it
        // cover every level.
        constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int fd = openat(at, name.c_str(), kFlags);
        if (fd < 0 && errno == ENOENT) {
            // EEXIST means the folder appeared after the first openat; the second one then checks
            // that it really is a folder.
            if (mkdirat(at, name.c_str(), 0777) != 0 && errno != EEXIST)
                return classify(at, name, errno, where, true);
            fd = openat(at, name.c_str(), kFlags);
        }
        if (fd < 0) return classify(at, name, errno, where, true);
        // Closes the parent, which was needed until its child was open. The descriptor of `base`
        // is never held by `current`, so it stays open.
        current = OpenFolder();
        current.handle_ = fd;
        at = fd;
    }
    if (!current.isOpen()) {
        // No names: the base itself, opened once more so `out` owns its descriptor.
        const int fd = fcntl(static_cast<int>(base.handle_), F_DUPFD_CLOEXEC, 0);
        if (fd < 0) return {WriteProblem::kFailed, errno, where};
        current.handle_ = fd;
    }
    current.path_ = where;
    out = std::move(current);
    return {};
}

WriteOutcome writeFileIn(const OpenFolder& folder, const std::string& name,
                         const ByteProducer& produce) {
    std::string where = joined(folder.path(), name);
    if (!plainName(name)) return {WriteProblem::kFailed, EINVAL, where};
    const int dir = static_cast<int>(folder.handle_);
    struct stat st {};
    bool exists = false;
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) return {WriteProblem::kLinkInTree, 0, where};
        if (!S_ISREG(st.st_mode)) return {WriteProblem::kNotAFile, 0, where};
        // Remembered so that the new file can take over the old one's mode.
        exists = true;
    } else if (errno != ENOENT) {
        return classify(dir, name, errno, where, false);
    }

    // One writer per thread at a time, so the process and thread ids make the name unique;
    // the attempts step over leftovers of a run that was cut short.
    std::string temp;
    int fd = -1;
    // A stop signal removes the temporary file; the folder is reached through its descriptor.
    PendingTempFile pending;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = ".vantor-" + std::to_string(getpid()) + "-" + std::to_string(gettid()) + "-" +
               std::to_string(attempt) + ".tmp";
        pending.arm("/proc/self/fd/" + std::to_string(dir) + "/" + temp);
        // 0666 lets the umask decide the mode of a new file, as a plain creation would.
        pending.create([&] {
            fd = openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0666);
        });
        // Only a name already taken is worth another attempt.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        pending.disarm();
        return {WriteProblem::kFailed, errno, where};
    }
    // The mask drops the file type bits: 0100644 & 07777 = 0644. Setting the mode here also undoes
    // what the umask removed at creation.
    if (exists) fchmod(fd, st.st_mode & 07777);

    int error = 0;
    // Keeps the system's error for the outcome, as `produce` returns only a bool. If it fails
    // without a write error, kFailed is reported with error 0.
    const ByteSink sink = [fd, &error](std::span<const std::uint8_t> bytes) {
        return writeAll(fd, bytes, error);
    };
    bool ok = produce(sink);
    // The descriptor is closed in any case, and close() can still report a late write error; an
    // earlier failure keeps its own error.
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // The rename swaps the name in one step and runs only after everything before it succeeded, so
    // until then the old file is intact.
    if (ok && renameat(dir, temp.c_str(), dir, name.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlinkat(dir, temp.c_str(), 0);
        // A folder has taken the name since the check above; rename refuses to put a file over it.
        if (error == EISDIR) return {WriteProblem::kNotAFile, 0, where};
        if (error == ENAMETOOLONG) return {WriteProblem::kNameTooLong, error, where};
        return {WriteProblem::kFailed, error, where};
    }
    return {};
}

}  // namespace vantor
