#include "cli/input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "containers/atomic_file.h"
#include "containers/byte_stream.h"
#include "containers/npk_pack.h"

namespace vantor::cli {

FileKind kindOf(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr || regularFileSize(path) < 0) {
        error = std::string("cannot open file (") +
                (f == nullptr ? std::strerror(errno) : "not a regular file") + ")";
        if (f != nullptr) std::fclose(f);
        return FileKind::kUnreadable;
    }
    char head[20] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    ByteStream s = ByteStream::fromText(std::string_view(head, n));
    if (s.readText(16) == kNpkMagic) return FileKind::kArchive;
    s.seek(0);
    const std::string imgMagic = s.readText(20);
    if (imgMagic == "Neople Img File" || imgMagic == "Neople Image File") return FileKind::kImg;
    return FileKind::kOther;
}

}  // namespace vantor::cli
