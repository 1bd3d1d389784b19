#include "codecs/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "io/byte_stream.h"

// Reading through libpng; writing is png_writer.cpp. libpng reports errors by longjmp. Every
// function below that calls setjmp holds only plain values and pointers, so the jump skips no
// destructor; the objects that own the libpng structs, the file and the buffers live one level up.

namespace vantor {

namespace {

// The signature bytes compared before libpng sees the data at all.
constexpr std::size_t kSignatureCheck = 4;
// Deflate yields at most 1032 bytes per compressed byte (two 1-bit codes per 258-byte match), so
// a header that promises more image data than that can come from the input is a lie.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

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

}  // namespace vantor
