// Reads arbitrary bytes as an index-data file; what is read survives a write and a second read
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "codecs/palette_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<vantor::PidData> read =
        vantor::readPid(std::span<const std::uint8_t>(data, size));
    if (!read) return 0;
    if (16 + read->indices.size() != size) std::abort();
    const vantor::ByteStream written = vantor::encodePid(read->width, read->height, read->indices);
    if (vantor::readPid(written.bytes()) != read) std::abort();
    return 0;
}
