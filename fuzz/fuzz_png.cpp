// Reads arbitrary bytes as a PNG. A read that succeeds yields a picture within the file bound
// that writes back out and reads again unchanged; a read that fails leaves the matrix empty.
// Mutated inputs get their chunk checksums recomputed, or nearly all would stop at the first
// CRC check instead of reaching the decoder.
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "codecs/png_file.h"
#include "fuzz_check.h"

namespace {

using vantor::fuzz::check;

const std::string& scratchFile() {
    static const std::string path = "/tmp/vantor-fuzz-png-" + std::to_string(getpid()) + ".png";
    return path;
}

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void fixChecksums(std::uint8_t* data, std::size_t size) {
    std::size_t at = 8;
    while (at + 12 <= size) {
        const std::uint32_t length = bigEndian(data + at);
        if (length > size - at - 12) break;
        const auto crc = static_cast<std::uint32_t>(crc32(0, data + at + 4, length + 4));
        for (int i = 0; i < 4; ++i) {
            data[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        }
        at += 12 + std::size_t{length};
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    fixChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantor::PixelMatrix image;
    if (!vantor::readPngBytes(std::span(data, size), image)) {
        check(image.isEmpty());
        return 0;
    }
    check(!image.isEmpty() && image.cursor() == 0);
    check(vantor::withinFileBound(image.width(), image.height()));
    // Small pictures only: the round trip costs a deflate at libpng's default level.
    if (std::uint64_t{image.width()} * image.height() > 4096) return 0;
    vantor::PixelMatrix back;
    check(vantor::writePng(image, scratchFile()));
    check(vantor::readPng(scratchFile(), back));
    check(back.width() == image.width() && back.height() == image.height());
    check(std::equal(back.pixels().begin(), back.pixels().end(), image.pixels().begin()));
    unlink(scratchFile().c_str());
    return 0;
}
