/*
 * Turns stop signals into bytes on a pipe that an event loop can watch. install() publishes the
 * write end in signalPipe before it sets the handlers; the destructor goes the other way,
 * restoring the default actions before it withdraws and closes the descriptors.
 */
#include "io/stop_requests.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace vantor {

namespace {

// The write end for the handler, which can reach nothing else: -1 while none is installed.
std::atomic<int> signalPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void noteStop(int) {
    // The signal may land between a failed call and the check of its errno, which write() could
    // overwrite.
    const int savedErrno = errno;
    const int fd = signalPipe.load(std::memory_order_acquire);
    if (fd >= 0) {
        const char byte = 1;
        // A full pipe already holds a request: nothing is lost by not writing.
        [[maybe_unused]] const ssize_t ignored = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

bool StopRequests::install() {
    if (readFd_ >= 0) return true;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    int expected = -1;
    // Succeeds only while signalPipe is -1, so a second object closes its new pipe and leaves the
    // first one's in use.
    if (!signalPipe.compare_exchange_strong(expected, fds[1], std::memory_order_acq_rel)) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    readFd_ = fds[0];
    writeFd_ = fds[1];
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kStopSignals)
        sigaction(signal, &action, nullptr);
    return true;
}

StopRequests::~StopRequests() {
    if (readFd_ < 0) return;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (const int signal : kStopSignals)
        sigaction(signal, &fallback, nullptr);
    signalPipe.store(-1, std::memory_order_release);
    close(readFd_);
    close(writeFd_);
}

void StopRequests::drain() {
    char bytes[64];
    // The read end is non-blocking, so an empty pipe gives -1 and ends the loop instead of
    // hanging.
    while (readFd_ >= 0 && read(readFd_, bytes, sizeof bytes) > 0) {
    }
}

}  // namespace vantor
