#pragma once
// Removal of a named temporary file when the process is told to stop (SIGTERM, SIGINT, SIGHUP)
// before the file was renamed into place or removed.

#include <functional>
#include <string>

namespace vantor {

// Registers one temporary file's path for removal by the stop signals while the object is
// armed. The first arming installs a handler for each of those signals whose action is still
// the default one; the handler removes the armed files of this process, restores the default
// action and raises the signal again, so the process still ends as the signal says. Signals a
// program ignores or handles itself are left alone. Arming is best effort: when every slot of
// the small fixed registry is taken, or the path is too long, arm() returns false and the file
// is simply not registered.
class PendingTempFile {
  public:
    PendingTempFile() = default;
    ~PendingTempFile() { disarm(); }
    PendingTempFile(const PendingTempFile&) = delete;
    PendingTempFile& operator=(const PendingTempFile&) = delete;

    // Registers `path` (replacing an earlier one); false when it could not be registered.
    bool arm(const std::string& path);
    // Runs `make`, which creates the armed file, so that a stop signal is handled either
    // wholly before it (then `make` does not run and false is returned: the process is ending)
    // or after it (then the handler removes the new file). True when `make` ran.
    bool create(const std::function<void()>& make);
    // Forgets the path; the file itself is left as it is.
    void disarm();

  private:
    int slot_ = -1;
};

}  // namespace vantor
