#pragma once
// PNG files in and out of a PixelMatrix: read through libpng, written through libdeflate.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "codecs/png_compression.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

// Reads an RGB, RGBA or palette PNG into `out` (its old content is dropped). A transparency chunk
// becomes alpha, 16-bit samples are cut to 8 bits, interlaced images are read whole. Returns
// false with `out` empty when the file is missing, not a PNG, greyscale, damaged, or larger than
// kMaxPixelsFromFile.
bool readPng(const std::string& path, PixelMatrix& out);

// The same from the bytes of a PNG file held in memory.
bool readPngBytes(std::span<const std::uint8_t> bytes, PixelMatrix& out);

// Writes `image` as an 8-bit RGBA PNG, colour bytes of transparent pixels included. The file is
// replaced only once it is complete: returns false for an empty image or any open, write or
// encoder failure (errno then holds the system's reason, 0 when there is none), and the old
// file (if any) is then untouched.
bool writePng(const PixelMatrix& image, const std::string& path,
              PngCompression level = PngCompression::kDefault);

// Receives the bytes of a PNG file in order, in pieces; false stops the writing.
using PngSink = std::function<bool(std::span<const std::uint8_t>)>;
// Encodes `image` as the writer above does and hands its bytes to `out`. False for an empty
// image, an encoder failure or a piece that `out` refused.
bool writePng(const PixelMatrix& image, const PngSink& out,
              PngCompression level = PngCompression::kDefault);

}  // namespace vantor
