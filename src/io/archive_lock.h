#pragma once
// The exclusive advisory lock that every read-modify-write of an archive holds, so that two
// programs editing one archive at once never lose an edit.

#include <chrono>
#include <cstdint>
#include <string>

namespace vantor {

// What a writer that finds the archive locked tells the user.
inline constexpr const char* kArchiveBusyMessage = "archive is being changed by another program";

// An exclusive lock on the file a path names (flock() on Linux, LockFileEx on Windows), held
// until release() or destruction (and dropped by the system when the process dies, so no stale
// lock outlives a crash).
//
// Saves replace an archive by renaming a new file over it, so the lock sits on an inode that
// the path stops naming once the holder has saved. A waiter may therefore win the lock of the
// old file; lock() checks after every acquisition that the path still names the locked file
// and otherwise starts again on the file it names now. A holder renames last, so whoever
// locks the new file reads the complete new archive.
class ArchiveLock {
  public:
    enum class Result {
        kLocked,       // held
        kBusy,         // another program held it for the whole wait
        kNoFile,       // the path names no file (nothing to protect yet)
        kUnsupported,  // the file cannot be opened or locked here; not held
    };
    static constexpr std::chrono::milliseconds kDefaultWait{5000};

    ArchiveLock() = default;
    ~ArchiveLock() { release(); }
    ArchiveLock(ArchiveLock&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
    ArchiveLock& operator=(ArchiveLock&& other) noexcept {
        if (this != &other) {
            release();
            handle_ = other.handle_;
            other.handle_ = kNone;
        }
        return *this;
    }
    ArchiveLock(const ArchiveLock&) = delete;
    ArchiveLock& operator=(const ArchiveLock&) = delete;

    // Locks the file `path` names (a symbolic link is followed), releasing any lock held
    // before; waits up to `wait` while another program holds it. Returns kLocked on success.
    Result lock(const std::string& path, std::chrono::milliseconds wait = kDefaultWait);
    // True while a lock is held.
    bool isLocked() const { return handle_ != kNone; }
    // True when a lock is held and `path` names the locked file.
    bool covers(const std::string& path) const;
    // Drops the lock; nothing when none is held.
    void release();

  private:
    // The locked file's descriptor (Linux) or handle (Windows).
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;
};

}  // namespace vantor
