#pragma once
// DdsImage: a DDS texture file in memory (128-byte header, block data, trailing bytes), and the
// DXT1/DXT3/DXT5 block codec between it and a PixelMatrix.

#include <array>
#include <cstdint>

#include "codecs/dxt5_quality.h"
#include "io/byte_stream.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

inline constexpr std::uint32_t kDdsMagic = 0x20534444;  // "DDS "
inline constexpr std::uint32_t kDdsHeaderSize = 124;    // header size word, without the magic
inline constexpr std::uint32_t kDdsFlags = 0x81007;     // caps, height, width, pixel format, size
inline constexpr std::uint32_t kDdsHeaderWords = 32;
inline constexpr std::uint32_t kDdsHeaderBytes = 4 * kDdsHeaderWords;

// Four-character codes of the block formats.
inline constexpr std::uint32_t kFourCcDxt1 = 0x31545844;  // "DXT1"
inline constexpr std::uint32_t kFourCcDxt3 = 0x33545844;  // "DXT3"
inline constexpr std::uint32_t kFourCcDxt5 = 0x35545844;  // "DXT5"

// Positions of the header words the codec reads or sets.
enum DdsWord : std::uint32_t {
    kDdsWordMagic = 0,
    kDdsWordHeaderSize = 1,
    kDdsWordFlags = 2,
    kDdsWordHeight = 3,
    kDdsWordWidth = 4,
    kDdsWordLinearSize = 5,
    kDdsWordDepth = 6,
    kDdsWordMipMapCount = 7,
    kDdsWordWriter = 17,
    kDdsWordWriterVersion = 18,
    kDdsWordFormatSize = 19,
    kDdsWordFormatFlags = 20,
    kDdsWordFourCc = 21,
    kDdsWordCaps = 27,
};

struct DdsImage {
    // The header words in file order, magic first.
    std::array<std::uint32_t, kDdsHeaderWords> header{};
    // The compressed blocks of the main image.
    ByteStream data;
    // Bytes after the main image (at most as many as it has), kept for a lossless rewrite.
    ByteStream extra;

    std::uint32_t height() const { return header[kDdsWordHeight]; }
    std::uint32_t width() const { return header[kDdsWordWidth]; }
    std::uint32_t linearSize() const { return header[kDdsWordLinearSize]; }
    std::uint32_t fourCc() const { return header[kDdsWordFourCc]; }
};

// Bytes per 4 × 4 block for a four-character code: 8 for DXT1, 16 for DXT3 and DXT5, 0 for any
// code the decoder does not understand.
std::uint32_t dxtBlockBytes(std::uint32_t fourCc);
// Bytes of block data the header's size needs (a block per started 4 × 4 square); 0 for a code
// the decoder does not understand.
std::uint64_t dxtPictureBytes(const DdsImage& image);
// True when the block data holds every block the header's size needs; a texture with fewer is
// damaged (its missing blocks would show as transparent, the picture looking whole).
bool dxtBlocksWhole(const DdsImage& image);

// Fills `out` (replacing its content) from a whole DDS file held in `in`, read from its first
// byte: the 32 header words (zero where the input ends first), then linear-size bytes of block
// data and up to as many again of trailing bytes, each cut short where the input ends. Returns
// true when magic, header size and flags are the expected ones; the object is filled either way.
bool parseDds(const ByteStream& in, DdsImage& out);

// Appends the 128 header bytes, the block data and the trailing bytes to `out`.
void writeDds(const DdsImage& image, ByteStream& out);

// Decodes a DXT1, DXT3 or DXT5 texture into `out` (replacing any picture), sized by the header.
// Blocks lie in rows of ceil(width / 4); edge blocks are cut to the picture, and blocks missing
// from short data stay empty. Returns false, leaving `out` untouched, for any other code or for a
// size beyond kMaxPixelsFromFile.
bool decodeDds(const DdsImage& image, PixelMatrix& out);

// Replaces `out` with a DXT5 texture of `image`, padded with empty pixels on the right and at the
// bottom to multiples of 4. An empty matrix gives a 0 × 0 texture.
void encodeDxt5(const PixelMatrix& image, DdsImage& out);
// The same texture layout and header at the given quality: kFast is the encoder above, kHigh
// fits each block with libsquish's cluster fit (perceptual weights, colour weighted by alpha).
// Padding pixels are empty in both, so they decode transparent.
void encodeDxt5(const PixelMatrix& image, DdsImage& out, Dxt5Quality quality);

}  // namespace vantor
