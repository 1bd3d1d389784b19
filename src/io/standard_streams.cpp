/*
 * Copies whole files through one read and write loop, and creates uniquely named temporary files.
 * Both public copies keep errno across close(), so the caller can read why they failed. A
 * ScratchFile arms its PendingTempFile with a name before that file exists; on destruction the
 * file is unlinked first, and then the member's own destructor disarms it.
 */
#include "io/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <vector>

namespace vantor {

namespace {

// Copies everything from one descriptor to another; false, with errno set, on failure.
bool copyAll(int from, int to) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        // write() may take fewer bytes than asked: after 40000 of 65536, the next call starts at
        // offset 40000 with 25536 left.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return false;
            done += put;
        }
    }
}

}  // namespace

bool standardOutputIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

bool copyStandardInputTo(const std::string& path) {
    // Without O_CREAT the file must exist already.
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    const bool copied = copyAll(STDIN_FILENO, fd);
    const int error = errno;
    const bool closed = close(fd) == 0;
    // close() can report a late write error, so its errno stands after a good copy; otherwise the
    // copy's own error is put back.
    errno = copied ? errno : error;
    return copied && closed;
}

bool copyToStandardOutput(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool copied = copyAll(fd, STDOUT_FILENO);
    const int error = errno;
    close(fd);
    errno = error;
    return copied;
}

ScratchFile::ScratchFile(std::string_view prefix) {
    const char* folder = std::getenv("TMPDIR");
    const std::string stem = std::string((folder != nullptr && *folder == '/') ? folder : "/tmp") +
                             "/" + std::string(prefix);
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem;
        for (int k = 0; k < 6; ++k)
            name += kLetters[random() % (sizeof kLetters - 1)];
        // Registered before it exists, so that a stop signal in between leaves nothing behind.
        pending_.arm(name);
        int fd = -1;
        if (!pending_.create(
                [&] { fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); })) {
            // Refused because the process is stopping; errno is EINTR and ends up in error_.
            break;
        }
        if (fd >= 0) {
            close(fd);
            path_ = name;
            return;
        }
        // Only a taken name, which O_EXCL reports as EEXIST, is worth another try.
        if (errno != EEXIST) break;
    }
    error_ = errno;
    pending_.disarm();
}

ScratchFile::~ScratchFile() {
    if (!path_.empty()) unlink(path_.c_str());
}

}  // namespace vantor
