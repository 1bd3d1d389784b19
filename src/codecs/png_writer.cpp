// Writing PNG files: 8-bit RGBA rows, compressed as one zlib stream by libdeflate, with
// libdeflate's CRC-32 for the chunks. Each row takes the filter whose bytes have the least sum
// of absolute values (libpng's default heuristic), among all five filters or among None, Sub
// and Up only: flat sprite art often compresses better with the simple ones, shaded pictures
// with all. A trial on a band of rows picks the set for the whole picture.

#include <libdeflate.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "codecs/png_file.h"
#include "io/atomic_file.h"

namespace vantor {

namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The compressed stream goes out in IDAT chunks of at most this size.
constexpr std::size_t kIdatBytes = std::size_t{1} << 18;
// Rows of the band on which the two filter sets are tried.
constexpr std::size_t kTrialRows = 32;

int libdeflateLevel(PngCompression level) {
    switch (level) {
        case PngCompression::kFast:
            return 1;
        case PngCompression::kSmall:
            return 12;
        case PngCompression::kDefault:
            break;
    }
    return 6;
}

void putU32(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v >> 24);
    at[1] = static_cast<std::uint8_t>(v >> 16);
    at[2] = static_cast<std::uint8_t>(v >> 8);
    at[3] = static_cast<std::uint8_t>(v);
}

// One chunk: length, type, data, CRC of type and data.
bool putChunk(const PngSink& out, const char (&type)[5], std::span<const std::uint8_t> data) {
    std::uint8_t head[8];
    putU32(head, static_cast<std::uint32_t>(data.size()));
    std::memcpy(head + 4, type, 4);
    std::uint32_t crc = libdeflate_crc32(0, head + 4, 4);
    // libdeflate takes a null buffer for a fresh start, so an empty chunk adds nothing.
    if (!data.empty()) crc = libdeflate_crc32(crc, data.data(), data.size());
    std::uint8_t tail[4];
    putU32(tail, crc);
    return out(head) && (data.empty() || out(data)) && out(tail);
}

int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Sum of the bytes read as signed values, as libpng weighs a filtered row.
std::uint64_t weight(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t sum = 0;
    for (std::size_t k = 0; k < count; ++k)
        sum += static_cast<std::uint64_t>(
            std::abs(static_cast<int>(static_cast<std::int8_t>(bytes[k]))));
    return sum;
}

// Filters `row` (its previous row `prior`, zero for the first) into `out`: the filter type byte,
// then the filtered bytes of the filter with the least weight among the first `filters` (3:
// None, Sub, Up; 5: all). `trial` is scratch of the row's size.
void filterRow(const std::uint8_t* row, const std::uint8_t* prior, std::size_t count,
               std::uint8_t filters, std::uint8_t* out, std::uint8_t* trial) {
    constexpr std::size_t kPixel = 4;
    std::uint64_t best = weight(row, count);
    out[0] = 0;
    std::memcpy(out + 1, row, count);
    for (std::uint8_t type = 1; type < filters; ++type) {
        for (std::size_t k = 0; k < count; ++k) {
            const int a = k >= kPixel ? row[k - kPixel] : 0;
            const int b = prior[k];
            const int c = k >= kPixel ? prior[k - kPixel] : 0;
            const int predicted = type == 1   ? a
                                  : type == 2 ? b
                                  : type == 3 ? (a + b) / 2
                                              : paeth(a, b, c);
            trial[k] = static_cast<std::uint8_t>(row[k] - predicted);
        }
        const std::uint64_t w = weight(trial, count);
        if (w < best) {
            best = w;
            out[0] = type;
            std::memcpy(out + 1, trial, count);
        }
    }
}

// Rows [first, end) of the picture filtered with `filters` (see filterRow), each after its
// filter byte.
std::vector<std::uint8_t> filteredRows(const PixelMatrix& image, std::size_t first, std::size_t end,
                                       std::uint8_t filters) {
    const std::size_t width = image.width(), stride = width * 4;
    std::vector<std::uint8_t> filtered((end - first) * (stride + 1));
    std::vector<std::uint8_t> rows(2 * stride, 0), trial(stride);
    std::uint8_t* row = rows.data();
    std::uint8_t* prior = rows.data() + stride;
    const Argb* pixels = image.pixels().data();
    // The row before the first is the prior of the first (zero above the picture).
    for (std::size_t y = first > 0 ? first - 1 : first; y < end; ++y) {
        const Argb* source = pixels + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            row[4 * x] = source[x].red;
            row[4 * x + 1] = source[x].green;
            row[4 * x + 2] = source[x].blue;
            row[4 * x + 3] = source[x].alpha;
        }
        if (y >= first)
            filterRow(row, prior, stride, filters, filtered.data() + (y - first) * (stride + 1),
                      trial.data());
        std::swap(row, prior);
    }
    return filtered;
}

// `data` as one zlib stream at a libdeflate level; empty when the compressor cannot be made.
std::vector<std::uint8_t> compressed(std::span<const std::uint8_t> data, int level) {
    struct Free {
        void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
    };
    const std::unique_ptr<libdeflate_compressor, Free> compressor(
        libdeflate_alloc_compressor(level));
    if (compressor == nullptr) return {};
    std::vector<std::uint8_t> stream(libdeflate_zlib_compress_bound(compressor.get(), data.size()));
    stream.resize(libdeflate_zlib_compress(compressor.get(), data.data(), data.size(),
                                           stream.data(), stream.size()));
    return stream;
}

}  // namespace

bool writePng(const PixelMatrix& image, const PngSink& out, PngCompression level) {
    if (image.isEmpty() || image.width() == 0 || image.height() == 0) return false;
    const std::size_t height = image.height();

    // The trial: a band from the middle of the picture, filtered both ways and compressed fast.
    const std::size_t first = height > kTrialRows ? (height - kTrialRows) / 2 : 0;
    const std::size_t end = std::min(height, first + kTrialRows);
    const auto trialSize = [&](std::uint8_t filters) {
        return compressed(filteredRows(image, first, end, filters), 1).size();
    };
    const std::uint8_t filters = trialSize(3) < trialSize(5) ? 3 : 5;

    const std::vector<std::uint8_t> stream =
        compressed(filteredRows(image, 0, height, filters), libdeflateLevel(level));
    if (stream.empty()) return false;

    std::array<std::uint8_t, 13> header{};
    putU32(header.data(), image.width());
    putU32(header.data() + 4, image.height());
    header[8] = 8;  // bits per sample
    header[9] = 6;  // RGBA; compression, filter and interlace methods 0
    if (!out(kSignature) || !putChunk(out, "IHDR", header)) return false;
    for (std::size_t at = 0; at < stream.size(); at += kIdatBytes) {
        const std::size_t piece = std::min(kIdatBytes, stream.size() - at);
        if (!putChunk(out, "IDAT", {stream.data() + at, piece})) return false;
    }
    return putChunk(out, "IEND", {});
}

bool writePng(const PixelMatrix& image, const std::string& path, PngCompression level) {
    errno = 0;
    if (image.isEmpty() || image.width() == 0 || image.height() == 0) return false;
    AtomicFile file(path);
    const PngSink sink = [&file](std::span<const std::uint8_t> bytes) { return file.write(bytes); };
    if (file.isOpen() && writePng(image, sink, level) && file.commit()) return true;
    errno = file.error();
    return false;
}

}  // namespace vantor
