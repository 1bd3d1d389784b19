// Block decoders of DXT1, DXT3 and DXT5 textures.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "codecs/dds.h"

namespace vantor {

namespace {

constexpr std::uint8_t u8(std::uint32_t v) {
    return static_cast<std::uint8_t>(v);
}

std::uint32_t u16At(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t u32At(const std::uint8_t* p) {
    return u16At(p) | u16At(p + 2) << 16;
}

// Pixels are assembled as 32-bit words holding an Argb's four bytes, so that a colour and an
// alpha combine with one OR whatever the byte order of the machine.
using Word = std::uint32_t;

constexpr Word wordOf(Argb c) {
    return std::bit_cast<Word>(c);
}
constexpr Word alphaWord(std::uint32_t alpha) {
    return wordOf(Argb(u8(alpha), 0, 0, 0));
}
constexpr Word kOpaque = alphaWord(255);

// Endpoints widen without low-bit replication, like every 565 value of the library.
struct Rgb {
    std::uint32_t red, green, blue;
};
constexpr Rgb widen565(std::uint32_t c) {
    return {(c >> 8) & 0xF8, (c >> 3) & 0xFC, (c << 3) & 0xFF};
}
constexpr Word colourWord(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return wordOf(Argb(0, u8(red), u8(green), u8(blue)));
}

// The four colours (alpha 0) a block's 2-bit indices select: two endpoints and the points a
// third and two thirds of the way between them.
void fourColours(const std::uint8_t* block, Word table[4]) {
    const Rgb p = widen565(u16At(block));
    const Rgb q = widen565(u16At(block + 2));
    table[0] = colourWord(p.red, p.green, p.blue);
    table[1] = colourWord(q.red, q.green, q.blue);
    table[2] =
        colourWord((2 * p.red + q.red) / 3, (2 * p.green + q.green) / 3, (2 * p.blue + q.blue) / 3);
    table[3] =
        colourWord((p.red + 2 * q.red) / 3, (p.green + 2 * q.green) / 3, (p.blue + 2 * q.blue) / 3);
}

// The eight alphas a DXT5 block's 3-bit indices select, as alpha words.
void alphaTable(std::uint32_t a0, std::uint32_t a1, Word table[8]) {
    table[0] = alphaWord(a0);
    table[1] = alphaWord(a1);
    if (a0 > a1) {
        for (std::uint32_t i = 1; i < 7; ++i)
            table[i + 1] = alphaWord(((7 - i) * a0 + i * a1) / 7);
    } else {
        for (std::uint32_t i = 1; i < 5; ++i)
            table[i + 1] = alphaWord(((5 - i) * a0 + i * a1) / 5);
        table[6] = alphaWord(0);
        table[7] = alphaWord(255);
    }
}

// Writes four pixels of a row as two 64-bit stores: building the row in a vector register
// through the stack stalls on store forwarding and costs more than the decoding itself.
std::uint64_t pairOf(Word first, Word second) {
    if constexpr (std::endian::native == std::endian::little) {
        return first | std::uint64_t{second} << 32;
    } else {
        return std::uint64_t{first} << 32 | second;
    }
}
void putRow(Argb* out, Word p0, Word p1, Word p2, Word p3) {
    const std::uint64_t left = pairOf(p0, p1);
    const std::uint64_t right = pairOf(p2, p3);
    std::memcpy(static_cast<void*>(out), &left, sizeof left);
    std::memcpy(static_cast<void*>(out + 2), &right, sizeof right);
}

// Each decoder writes one whole 4 × 4 block; `out` is its top-left pixel and rows lie `stride`
// pixels apart. Inside a block, pixel k is row k / 4, column k % 4.
void decodeDxt1Block(const std::uint8_t* block, Argb* out, std::size_t stride) {
    Word table[4];
    if (u16At(block) > u16At(block + 2)) {
        fourColours(block, table);
        for (Word& w : table)
            w |= kOpaque;
    } else {
        // Three colours: the endpoints, their midpoint, and the empty pixel.
        const Rgb p = widen565(u16At(block));
        const Rgb q = widen565(u16At(block + 2));
        table[0] = colourWord(p.red, p.green, p.blue) | kOpaque;
        table[1] = colourWord(q.red, q.green, q.blue) | kOpaque;
        table[2] = colourWord((p.red + q.red) / 2, (p.green + q.green) / 2, (p.blue + q.blue) / 2) |
                   kOpaque;
        table[3] = 0;
    }
    std::uint32_t indices = u32At(block + 4);
    for (int row = 0; row < 4; ++row, out += stride, indices >>= 8) {
        putRow(out, table[indices & 3], table[(indices >> 2) & 3], table[(indices >> 4) & 3],
               table[(indices >> 6) & 3]);
    }
}

void decodeDxt3Block(const std::uint8_t* block, Argb* out, std::size_t stride) {
    Word table[4];
    fourColours(block + 8, table);
    std::uint32_t indices = u32At(block + 12);
    for (int row = 0; row < 4; ++row, out += stride, indices >>= 8) {
        // Two bytes of the alpha half hold the four 4-bit alphas of a row, low nibble first.
        const std::uint32_t a = u16At(block + 2 * row);
        putRow(out, table[indices & 3] | alphaWord((a & 15) * 17),
               table[(indices >> 2) & 3] | alphaWord(((a >> 4) & 15) * 17),
               table[(indices >> 4) & 3] | alphaWord(((a >> 8) & 15) * 17),
               table[(indices >> 6) & 3] | alphaWord((a >> 12) * 17));
    }
}

void decodeDxt5Block(const std::uint8_t* block, Argb* out, std::size_t stride) {
    Word alphas[8];
    alphaTable(block[0], block[1], alphas);
    std::uint64_t alphaIndices = static_cast<std::uint64_t>(u16At(block + 2)) |
                                 static_cast<std::uint64_t>(u32At(block + 4)) << 16;
    Word table[4];
    fourColours(block + 8, table);
    std::uint32_t indices = u32At(block + 12);
    for (int row = 0; row < 4; ++row, out += stride, indices >>= 8, alphaIndices >>= 12) {
        putRow(out, table[indices & 3] | alphas[alphaIndices & 7],
               table[(indices >> 2) & 3] | alphas[(alphaIndices >> 3) & 7],
               table[(indices >> 4) & 3] | alphas[(alphaIndices >> 6) & 7],
               table[(indices >> 6) & 3] | alphas[(alphaIndices >> 9) & 7]);
    }
}

using BlockDecoder = void (*)(const std::uint8_t*, Argb*, std::size_t);

// Walks the blocks in file order: ceil(width / 4) per row, as every encoder lays them out, with
// the last row and column of blocks cut to the picture. Blocks missing from short data stay
// empty. The decoder is a template argument so that it inlines into the loop.
template <BlockDecoder decode>
void decodeBlocks(std::span<const std::uint8_t> data, std::size_t blockBytes, PixelMatrix& out) {
    const std::size_t width = out.width();
    const std::size_t height = out.height();
    if (width == 0) return;
    Argb* const pixels = out.pixels().data();
    const std::uint8_t* block = data.data();
    std::size_t remaining = data.size() / blockBytes;
    for (std::size_t top = 0; top < height; top += 4) {
        const std::size_t rows = std::min<std::size_t>(4, height - top);
        for (std::size_t left = 0; left < width; left += 4) {
            if (remaining-- == 0) return;
            Argb* target = pixels + top * width + left;
            const std::size_t columns = std::min<std::size_t>(4, width - left);
            if (rows == 4 && columns == 4) {
                decode(block, target, width);
            } else {
                Argb whole[16];
                decode(block, whole, 4);
                for (std::size_t row = 0; row < rows; ++row, target += width) {
                    std::copy_n(whole + 4 * row, columns, target);
                }
            }
            block += blockBytes;
        }
    }
}

}  // namespace

bool decodeDds(const DdsImage& image, PixelMatrix& out) {
    const std::uint32_t blockBytes = dxtBlockBytes(image.fourCc());
    if (blockBytes == 0 || !withinFileBound(image.width(), image.height())) return false;
    // A matrix that already holds a picture of another size must not be written past its end.
    out.release();
    out.allocate(image.width(), image.height());
    const std::span<const std::uint8_t> data = image.data.bytes();
    switch (image.fourCc()) {
        case kFourCcDxt1:
            decodeBlocks<decodeDxt1Block>(data, blockBytes, out);
            break;
        case kFourCcDxt3:
            decodeBlocks<decodeDxt3Block>(data, blockBytes, out);
            break;
        default:
            decodeBlocks<decodeDxt5Block>(data, blockBytes, out);
            break;
    }
    return true;
}

}  // namespace vantor
