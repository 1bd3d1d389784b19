#include "io/pending_temp_file.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>

namespace vantor {

namespace {

// The registry is the one piece of process-wide mutable state here, and only because a signal
// handler can reach nothing else: a fixed table (no allocation, lock-free atomics) that the
// handler reads. A slot is free (0), being filled (1) or armed (2); the pid guards a forked
// child against removing its parent's files.
enum : int { kFree = 0, kFilling = 1, kArmed = 2 };

struct Slot {
    std::atomic<int> state{kFree};
    std::atomic<pid_t> owner{0};
    char path[PATH_MAX];
};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

constexpr int kSlots = 16;
Slot slots[kSlots];

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Set by the handler; `creating` counts the threads inside create(), whose stop signals are
// blocked: the handler waits for them, so no file is made after it has looked at the slots.
std::atomic<bool> stopping{false};
std::atomic<int> creating{0};

extern "C" void removePendingAndStop(int signal) {
    const int savedErrno = errno;
    stopping.store(true);
    while (creating.load() != 0) {
    }
    const pid_t self = getpid();
    for (Slot& s : slots) {
        if (s.state.load(std::memory_order_acquire) == kArmed &&
            s.owner.load(std::memory_order_relaxed) == self) {
            unlink(s.path);
        }
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);  // delivered with the default action once this handler returns
    errno = savedErrno;
}

void installHandlers() {
    for (int signal : kStopSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0) continue;
        const bool isDefault =
            (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
        if (!isDefault) continue;
        struct sigaction mine {};
        mine.sa_handler = removePendingAndStop;
        sigemptyset(&mine.sa_mask);
        for (int other : kStopSignals)
            sigaddset(&mine.sa_mask, other);
        mine.sa_flags = SA_RESTART;
        sigaction(signal, &mine, nullptr);
    }
}

}  // namespace

bool PendingTempFile::arm(const std::string& relativeOrAbsolute) {
    disarm();
    // Absolute, so that the handler still finds the file after a change of working folder.
    std::string path = relativeOrAbsolute;
    char cwd[PATH_MAX];
    if (!path.empty() && path[0] != '/' && getcwd(cwd, sizeof cwd) != nullptr) {
        path = std::string(cwd) + "/" + path;
    }
    if (path.empty() || path.size() >= PATH_MAX) return false;
    static std::once_flag installed;
    std::call_once(installed, installHandlers);
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slots[i].state.compare_exchange_strong(expected, kFilling,
                                                    std::memory_order_acq_rel)) {
            continue;
        }
        std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
        slots[i].owner.store(getpid(), std::memory_order_relaxed);
        slots[i].state.store(kArmed, std::memory_order_release);
        slot_ = i;
        return true;
    }
    return false;
}

bool PendingTempFile::create(const std::function<void()>& make) {
    sigset_t stops, before;
    sigemptyset(&stops);
    for (int signal : kStopSignals)
        sigaddset(&stops, signal);
    pthread_sigmask(SIG_BLOCK, &stops, &before);
    creating.fetch_add(1);
    const bool allowed = !stopping.load();
    if (allowed) make();
    creating.fetch_sub(1);
    const int savedErrno = errno;  // what `make` left, past the unblocking
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = allowed ? savedErrno : EINTR;
    return allowed;
}

void PendingTempFile::disarm() {
    if (slot_ < 0) return;
    slots[slot_].state.store(kFree, std::memory_order_release);
    slot_ = -1;
}

}  // namespace vantor
