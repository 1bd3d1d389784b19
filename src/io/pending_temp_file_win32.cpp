#include "io/pending_temp_file.h"

#include <windows.h>

#include <array>
#include <mutex>
#include <string>

#include "io/wide_text_win32.h"

namespace vantor {

namespace {

using win32::utf8Of;
using win32::wideOf;

// The registry a console event reaches: the armed paths, wide, in a small table. Windows runs
// the handler on a thread of its own, so a lock guards the table.
constexpr int kSlots = 16;

struct Registry {
    std::mutex lock;
    std::array<std::wstring, kSlots> paths;
    std::array<bool, kSlots> armed{};
    bool stopping = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Ctrl+C, Ctrl+Break, the console closing, logoff and shutdown: the armed files go, then the
// next handler (the system's: the process ends) runs.
BOOL WINAPI removePending(DWORD) {
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    r.stopping = true;
    for (int i = 0; i < kSlots; ++i) {
        if (r.armed[static_cast<std::size_t>(i)])
            DeleteFileW(r.paths[static_cast<std::size_t>(i)].c_str());
    }
    return FALSE;
}

}  // namespace

bool PendingTempFile::arm(const std::string& relativeOrAbsolute) {
    disarm();
    if (relativeOrAbsolute.empty()) return false;
    // Absolute, so that the handler still finds the file after a change of working folder.
    const std::wstring given = wideOf(relativeOrAbsolute);
    std::wstring path(MAX_PATH, L'\0');
    DWORD n =
        GetFullPathNameW(given.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
    if (n >= path.size()) {
        path.resize(n);
        n = GetFullPathNameW(given.c_str(), n, path.data(), nullptr);
    }
    if (n == 0) return false;
    path.resize(n);
    static std::once_flag installed;
    std::call_once(installed, [] { SetConsoleCtrlHandler(removePending, TRUE); });
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    for (int i = 0; i < kSlots; ++i) {
        if (r.armed[static_cast<std::size_t>(i)]) continue;
        r.paths[static_cast<std::size_t>(i)] = std::move(path);
        r.armed[static_cast<std::size_t>(i)] = true;
        slot_ = i;
        return true;
    }
    return false;
}

bool PendingTempFile::create(const std::function<void()>& make) {
    // Under the lock, so the handler sees the file either not yet made or made and armed.
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    if (r.stopping) return false;
    make();
    return true;
}

void PendingTempFile::disarm() {
    if (slot_ < 0) return;
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    r.armed[static_cast<std::size_t>(slot_)] = false;
    r.paths[static_cast<std::size_t>(slot_)].clear();
    slot_ = -1;
}

}  // namespace vantor
