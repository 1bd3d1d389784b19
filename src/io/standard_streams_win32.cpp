/*
 * Moves whole files between paths and the standard streams through one copy loop over C-runtime
 * descriptors, and creates uniquely named temporary files. Both copy directions open the named
 * file, run the loop and close only that file, leaving the standard stream open. Failures are told
 * through errno, so its value is carried past the clean-up calls.
 */
#include "io/standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <random>
#include <vector>

#include "io/wide_text_win32.h"

namespace vantor {

namespace {

using win32::utf8Of;
using win32::wideOf;

// Copies everything from one C-runtime descriptor to another, both in binary mode; false, with
// errno set, on failure.
bool copyAll(int from, int to) {
    _setmode(from, _O_BINARY);
    _setmode(to, _O_BINARY);
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const int got = _read(from, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got < 0) return false;
        if (got == 0) return true;
        // _write may take fewer bytes than offered, so the rest is offered again: of 65536 read,
        // 40000 taken leaves 25536 for the next turn.
        for (int done = 0; done < got;) {
            const int put = _write(to, buffer.data() + done, static_cast<unsigned>(got - done));
            if (put < 0) return false;
            done += put;
        }
    }
}

}  // namespace

bool standardOutputIsTerminal() {
    return _isatty(_fileno(stdout)) != 0;
}

bool copyStandardInputTo(const std::string& path) {
    // Without _O_CREAT the file must exist already; its old content is cut off before any input is
    // read.
    const int fd = _wopen(wideOf(path).c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY);
    if (fd < 0) return false;
    const bool copied = copyAll(_fileno(stdin), fd);
    // _close can change errno, so a failed copy's reason is set aside. After a good copy a failing
    // _close still fails the call, with its own reason.
    const int error = errno;
    const bool closed = _close(fd) == 0;
    errno = copied ? errno : error;
    return copied && closed;
}

bool copyToStandardOutput(const std::string& path) {
    const int fd = _wopen(wideOf(path).c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0) return false;
    const bool copied = copyAll(fd, _fileno(stdout));
    const int error = errno;
    _close(fd);
    errno = error;
    return copied;
}

ScratchFile::ScratchFile(std::string_view prefix) {
    std::wstring folder(MAX_PATH + 1, L'\0');
    const DWORD n = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
    folder.resize(n);
    const std::string stem = utf8Of(folder) + std::string(prefix);
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem;
        // The array has 62 letters and a closing NUL, which the -1 keeps out of the names.
        for (int k = 0; k < 6; ++k)
            name += kLetters[random() % (sizeof kLetters - 1)];
        // Registered before it exists, so that a stop event in between leaves nothing behind.
        pending_.arm(name);
        int fd = -1;
        if (!pending_.create([&] {
                fd = _wopen(wideOf(name).c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY,
                            _S_IREAD | _S_IWRITE);
            })) {
            break;
        }
        if (fd >= 0) {
            _close(fd);
            path_ = name;
            return;
        }
        // _O_EXCL refuses a name already taken, so an existing file is never reused; only that
        // refusal is worth another random name.
        if (errno != EEXIST) break;
    }
    error_ = errno;
    pending_.disarm();
}

ScratchFile::~ScratchFile() {
    if (!path_.empty()) DeleteFileW(wideOf(path_).c_str());
}

}  // namespace vantor
