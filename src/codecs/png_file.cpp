#include "codecs/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "io/atomic_file.h"
#include "io/byte_stream.h"

// libpng reports errors by longjmp. Every function below that calls setjmp holds only plain
// values and pointers, so the jump skips no destructor; the objects that own the libpng structs,
// the file and the buffers live one level up.

namespace vantor {

namespace {

// The signature bytes compared before libpng sees the data at all.
constexpr std::size_t kSignatureCheck = 4;
// Deflate yields at most 1032 bytes per compressed byte (two 1-bit codes per 258-byte match), so
// a header that promises more image data than that can come from the input is a lie.
constexpr std::uint64_t kMaxDeflateRatio = 1032;
// Output is gathered into writes of this size instead of one per chunk part.
constexpr std::size_t kWriteBuffer = std::size_t{1} << 16;

[[noreturn]] void onPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void onPngWarning(png_structp, png_const_charp) {}

// Owns a libpng reader and its info struct.
class ReadStruct {
  public:
    ReadStruct()
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning)) {
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
    }
    ~ReadStruct() {
        if (png_ != nullptr) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    }
    ReadStruct(const ReadStruct&) = delete;
    ReadStruct& operator=(const ReadStruct&) = delete;

    bool ok() const { return info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

  private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// Owns a libpng writer and its info struct.
class WriteStruct {
  public:
    WriteStruct()
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning)) {
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
    }
    ~WriteStruct() {
        if (png_ != nullptr) png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
    }
    WriteStruct(const WriteStruct&) = delete;
    WriteStruct& operator=(const WriteStruct&) = delete;

    bool ok() const { return info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

  private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

struct MemorySource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

void readFromMemory(png_structp png, png_bytep out, std::size_t count) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (count > source->size - source->position) png_error(png, "unexpected end of data");
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

// Reads the header and sets libpng up to deliver every row as Argb bytes: alpha, red, green,
// blue. False for greyscale, for pictures beyond the file bound and for pictures whose data
// cannot fit in `sourceSize` bytes.
bool readHeader(png_structp png, png_infop info, std::uint64_t sourceSize, png_uint_32* width,
                png_uint_32* height, int* passes) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxPixelsFromFile, kMaxPixelsFromFile);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    const int type = png_get_color_type(png, info);
    // Expansion keeps grey as grey, with or without alpha: not an image this editor takes.
    if ((type & PNG_COLOR_MASK_COLOR) == 0) return false;
    if (!withinFileBound(w, h)) return false;
    const std::uint64_t bitsPerPixel =
        std::uint64_t{png_get_channels(png, info)} * png_get_bit_depth(png, info);
    const std::uint64_t rawBytes = std::uint64_t{h} * (1 + (w * bitsPerPixel + 7) / 8);
    if (rawBytes / kMaxDeflateRatio > sourceSize) return false;

    const bool alpha =
        (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);
    png_set_strip_16(png);
    if (alpha) {
        png_set_swap_alpha(png);
    } else {
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    *passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4 ||
        png_get_rowbytes(png, info) != std::size_t{w} * sizeof(Argb)) {
        return false;
    }
    *width = w;
    *height = h;
    return true;
}

// Decodes every row (every pass of an interlaced image) straight into `pixels`, then the rest
// of the file up to its end chunk.
bool readRows(png_structp png, png_bytep pixels, png_uint_32 width, png_uint_32 height,
              int passes) {
    if (setjmp(png_jmpbuf(png))) return false;
    const std::size_t stride = std::size_t{width} * sizeof(Argb);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 row = 0; row < height; ++row) {
            png_read_row(png, pixels + row * stride, nullptr);
        }
    }
    png_read_end(png, nullptr);
    return true;
}

// The one reader behind both entry points; `io` is handed to `readFn`, positioned at the start
// of the file.
bool readCore(png_rw_ptr readFn, void* io, std::uint64_t sourceSize, PixelMatrix& out) {
    ReadStruct reader;
    if (!reader.ok()) return false;
    png_set_read_fn(reader.png(), io, readFn);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int passes = 0;
    if (!readHeader(reader.png(), reader.info(), sourceSize, &width, &height, &passes)) {
        return false;
    }
    out.allocate(width, height);
    auto* pixels = reinterpret_cast<png_bytep>(out.pixels().data());
    if (!readRows(reader.png(), pixels, width, height, passes)) {
        out.release();
        return false;
    }
    return true;
}

bool hasPngStart(const std::uint8_t* bytes) {
    return png_sig_cmp(bytes, 0, kSignatureCheck) == 0;
}

// Output gathered into large pieces before it goes to the receiver.
struct BufferedSink {
    const PngSink* out;
    std::uint8_t* buffer;
    std::size_t capacity;
    std::size_t used;
};

bool flushSink(BufferedSink& sink) {
    const bool ok = sink.used == 0 || (*sink.out)({sink.buffer, sink.used});
    sink.used = 0;
    return ok;
}

void writeToSink(png_structp png, png_bytep data, std::size_t count) {
    auto* sink = static_cast<BufferedSink*>(png_get_io_ptr(png));
    if (count > sink->capacity - sink->used) {
        if (!flushSink(*sink)) png_error(png, "write failed");
        if (count >= sink->capacity) {
            if (!(*sink->out)({data, count})) png_error(png, "write failed");
            return;
        }
    }
    std::memcpy(sink->buffer + sink->used, data, count);
    sink->used += count;
}

void flushNothing(png_structp) {}

void toRgbaRow(const Argb* pixels, png_uint_32 width, png_bytep row) {
    for (png_uint_32 x = 0; x < width; ++x) {
        row[4 * x] = pixels[x].red;
        row[4 * x + 1] = pixels[x].green;
        row[4 * x + 2] = pixels[x].blue;
        row[4 * x + 3] = pixels[x].alpha;
    }
}

// Encodes the picture as 8-bit RGBA with libpng's default compression level and filter choice,
// converting each row into `row` on the way.
bool writeImage(png_structp png, png_infop info, const Argb* pixels, png_uint_32 width,
                png_uint_32 height, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    // Any picture a PixelMatrix can hold is a valid PNG size; libpng's own limit is lower.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < height; ++y) {
        toRgbaRow(pixels + std::size_t{y} * width, width, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool readPngBytes(std::span<const std::uint8_t> bytes, PixelMatrix& out) {
    out.release();
    if (bytes.size() < kSignatureCheck || !hasPngStart(bytes.data())) return false;
    MemorySource source{bytes.data(), bytes.size(), 0};
    return readCore(readFromMemory, &source, bytes.size(), out);
}

bool readPng(const std::string& path, PixelMatrix& out) {
    out.release();
    // Read whole through the library's file opening, which takes regular files only: a FIFO or
    // device given as a picture is refused at once instead of waiting for a writer.
    ByteStream bytes;
    return bytes.loadFromFile(path) && readPngBytes(bytes.bytes(), out);
}

bool writePng(const PixelMatrix& image, const PngSink& out) {
    if (image.isEmpty() || image.width() == 0 || image.height() == 0) return false;
    WriteStruct writer;
    if (!writer.ok()) return false;
    std::vector<std::uint8_t> row(std::size_t{image.width()} * 4);
    std::vector<std::uint8_t> buffer(kWriteBuffer);
    BufferedSink sink{&out, buffer.data(), buffer.size(), 0};
    png_set_write_fn(writer.png(), &sink, writeToSink, flushNothing);
    return writeImage(writer.png(), writer.info(), image.pixels().data(), image.width(),
                      image.height(), row.data()) &&
           flushSink(sink);
}

bool writePng(const PixelMatrix& image, const std::string& path) {
    errno = 0;
    if (image.isEmpty() || image.width() == 0 || image.height() == 0) return false;
    AtomicFile file(path);
    const PngSink sink = [&file](std::span<const std::uint8_t> bytes) { return file.write(bytes); };
    if (file.isOpen() && writePng(image, sink) && file.commit()) return true;
    errno = file.error();
    return false;
}

}  // namespace vantor
