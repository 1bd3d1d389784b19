/*
 * Tells the kind of an input file from at most its first 20 bytes, once it is known to be a
 * regular file that opens.
 */
#include "cli/input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "containers/npk_pack.h"
#include "io/atomic_file.h"
#include "io/byte_stream.h"
#include "io/native_path.h"

namespace vantor::cli {

FileKind kindOf(const std::string& path, std::string& error) {
    // Examined before it is opened: opening a FIFO would wait for a writer.
    if (regularFileSize(path) < 0) {
        std::error_code ec;
        // With `ec` passed, a failing lookup counts as not existing instead of throwing.
        error = std::filesystem::exists(nativePath(path), ec)
                    ? "cannot open file (not a regular file)"
                    : "cannot open file (No such file or directory)";
        return FileKind::kUnreadable;
    }
    std::ifstream file(nativePath(path), std::ios::binary);
    if (!file) {
        error = std::string("cannot open file (") + std::strerror(errno) + ")";
        return FileKind::kUnreadable;
    }
    char head[20] = {};
    file.read(head, sizeof head);
    // A file shorter than the buffer is no error here: only the n bytes that were read are
    // compared.
    const auto n = static_cast<std::size_t>(file.gcount());
    ByteStream s = ByteStream::fromText(std::string_view(head, n));
    if (s.readText(16) == kNpkMagic) return FileKind::kArchive;
    // The archive test has read from the stream, so the IMG test must start again at byte 0.
    s.seek(0);
    const std::string imgMagic = s.readText(20);
    if (imgMagic == "Neople Img File" || imgMagic == "Neople Image File") return FileKind::kImg;
    return FileKind::kOther;
}

}  // namespace vantor::cli
