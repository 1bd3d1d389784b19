#pragma once
// PixelMatrix: the one image buffer of the editor, row-major Argb pixels with a write cursor.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "pixels/argb.h"

namespace vantor {

class ByteStream;

// Largest picture, in pixels, that the library builds from sizes read out of a file
// (2^26 pixels = 256 MiB of Argb, e.g. 8192 × 8192). Parsers refuse bigger claimed sizes
// instead of allocating what the file cannot justify.
inline constexpr std::uint64_t kMaxPixelsFromFile = std::uint64_t{1} << 26;

// True when a width × height picture read from a file stays within kMaxPixelsFromFile.
constexpr bool withinFileBound(std::uint64_t width, std::uint64_t height) {
    return width <= kMaxPixelsFromFile && height <= kMaxPixelsFromFile &&
           width * height <= kMaxPixelsFromFile;
}

class PixelMatrix {
  public:
    // Empty: no data.
    PixelMatrix() = default;
    // Copies are deep; a moved-from matrix is empty.
    PixelMatrix(const PixelMatrix& other);
    PixelMatrix& operator=(const PixelMatrix& other);
    PixelMatrix(PixelMatrix&& other) noexcept;
    PixelMatrix& operator=(PixelMatrix&& other) noexcept;
    ~PixelMatrix() = default;
    // The colour editor's canvas: 320 × 320 empty pixels.
    static PixelMatrix colourEditorCanvas();

    bool isEmpty() const { return data_ == nullptr; }
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    std::uint32_t cursor() const { return cursor_; }
    // Pixel (row, column); the caller keeps both in range.
    Argb at(std::uint32_t row, std::uint32_t column) const { return data_[index(row, column)]; }
    Argb& at(std::uint32_t row, std::uint32_t column) { return data_[index(row, column)]; }
    // The width × height pixels, row after row.
    std::span<const Argb> pixels() const { return {data_.get(), pixelCount()}; }
    std::span<Argb> pixels() { return {data_.get(), pixelCount()}; }

    // Only when empty: width·height + 1000 zeroed entries, cursor 0; otherwise nothing.
    // Throws std::bad_alloc when width·height + 1000 reaches 2^30 entries (matrix stays empty).
    void allocate(std::uint32_t width, std::uint32_t height);
    // The same for a caller that writes every pixel itself: the width·height pixels are left
    // unset (only the spare entries are zeroed), saving a fill the caller would overwrite.
    void allocateForOverwrite(std::uint32_t width, std::uint32_t height);
    // Width × height pixels, all zero, cursor 0, in the storage the matrix already has when it
    // holds enough entries (a buffer reused picture after picture), else in new storage. Throws
    // std::bad_alloc as allocate does (the matrix is then empty).
    void reshape(std::uint32_t width, std::uint32_t height);
    // Frees the data; width, height and cursor 0.
    void release();
    // Writes at the cursor, which advances but never past the last pixel; a matrix without
    // pixels (empty, or width or height 0) ignores the push.
    void push(Argb colour);
    // Decodes raw frame pixels of a format code (16-bit units for 14/15, 32-bit otherwise) and
    // pushes each; returns the bytes consumed (a trailing partial unit is ignored).
    std::uint64_t appendFrameData(std::uint32_t format, std::span<const std::uint8_t> bytes);
    // Appends every pixel as blue, green, red, alpha (allocating an unallocated stream first).
    void toArgb8888Bytes(ByteStream& out) const;

    // Draws `top` over this matrix (mode 0 blending) where the two overlap, top-left aligned.
    void composeOver(const PixelMatrix& top);
    // Moves the content n columns right (left when negative); vacated pixels become empty.
    void shiftColumns(std::int64_t n);
    // Moves the content n rows down (up when negative).
    void shiftRows(std::int64_t n);
    // (first, last) column / row holding a pixel with alpha != 0; first > last when none.
    std::pair<std::uint32_t, std::uint32_t> columnBounds() const;
    std::pair<std::uint32_t, std::uint32_t> rowBounds() const;
    // Every pixel equal to `from` (all four bytes) becomes `to`.
    void replaceColor(Argb from, Argb to);
    // Fills `out` with each colour of the picture once, in order of first appearance.
    void distinctColors(std::vector<Argb>& out) const;

  private:
    friend void crop(PixelMatrix&, const PixelMatrix&, std::uint32_t, std::uint32_t, std::uint32_t,
                     std::uint32_t);

    std::size_t pixelCount() const { return static_cast<std::size_t>(width_) * height_; }
    // Takes freshly allocated storage for a width × height matrix.
    void adopt(Argb* entries, std::uint32_t width, std::uint32_t height);
    std::size_t index(std::uint32_t row, std::uint32_t column) const {
        return static_cast<std::size_t>(row) * width_ + column;
    }

    struct FreeDeleter {
        void operator()(Argb* p) const { std::free(p); }
    };

    // calloc'ed: the zero pages of a large picture cost nothing until they are written.
    std::unique_ptr<Argb[], FreeDeleter> data_;
    std::size_t entries_ = 0;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::uint32_t cursor_ = 0;
};

// Copies the rectangle [left, right) × [top, bottom) of `source` (clamped) into the empty `dest`,
// leaving its cursor on the last pixel. A `dest` that already holds data is not resized: the
// rectangle's pixels are pushed at its cursor.
void crop(PixelMatrix& dest, const PixelMatrix& source, std::uint32_t top, std::uint32_t left,
          std::uint32_t bottom, std::uint32_t right);
// Copies `source` into the empty `dest` grown by the given empty margins. A `dest` that already
// holds data keeps its size and receives only the source pixels that land inside it. Throws
// std::bad_alloc when the grown size does not fit (see allocate).
void expand(PixelMatrix& dest, const PixelMatrix& source, std::uint32_t top, std::uint32_t bottom,
            std::uint32_t left, std::uint32_t right);

}  // namespace vantor
