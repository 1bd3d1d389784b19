/*
 * Splits a DDS file into header words, main block data and trailing bytes, and joins them again in
 * the same order. Sizes come from the header, so parsing bounds them by the bytes present, and a
 * separate check tells whether the blocks suffice for the stated picture.
 */
#include "codecs/dds.h"

#include <algorithm>

namespace vantor {

std::uint32_t dxtBlockBytes(std::uint32_t fourCc) {
    switch (fourCc) {
        case kFourCcDxt1:
            return 8;
        case kFourCcDxt3:
        case kFourCcDxt5:
            return 16;
        default:
            return 0;
    }
}

std::uint64_t dxtPictureBytes(const DdsImage& image) {
    // A 5 x 3 DXT1 picture needs 2 * 1 blocks of 8 bytes, 16 in all. The first factor is 64-bit so
    // that the product is not cut to 32 bits.
    return std::uint64_t{(image.width() + 3) / 4} * ((image.height() + 3) / 4) *
           dxtBlockBytes(image.fourCc());
}

bool dxtBlocksWhole(const DdsImage& image) {
    return image.data.length() >= dxtPictureBytes(image);
}

bool parseDds(const ByteStream& in, DdsImage& out) {
    out = DdsImage{};
    const std::span<const std::uint8_t> bytes = in.bytes();
    const std::uint64_t length = bytes.size();
    // Only whole words are read: 10 input bytes fill two words, and the rest stay zero.
    for (std::uint32_t i = 0; i < kDdsHeaderWords && 4 * (i + 1) <= length; ++i) {
        out.header[i] = in.u32At(4 * i);
    }
    // Input that ends inside the header carries no block data.
    if (length >= kDdsHeaderBytes) {
        // With a linear size of 100 and 250 bytes after the header, data takes 100, extra the next
        // 100, and the last 50 are dropped.
        const std::uint64_t dataLength =
            std::min<std::uint64_t>(out.linearSize(), length - kDdsHeaderBytes);
        out.data = ByteStream::fromBytes(bytes.subspan(kDdsHeaderBytes, dataLength));
        const std::uint64_t rest = length - kDdsHeaderBytes - dataLength;
        out.extra = ByteStream::fromBytes(bytes.subspan(
            kDdsHeaderBytes + dataLength, std::min<std::uint64_t>(out.linearSize(), rest)));
    }
    return out.header[kDdsWordMagic] == kDdsMagic &&
           out.header[kDdsWordHeaderSize] == kDdsHeaderSize &&
           out.header[kDdsWordFlags] == kDdsFlags;
}

void writeDds(const DdsImage& image, ByteStream& out) {
    const std::uint64_t total =
        out.length() + kDdsHeaderBytes + image.data.length() + image.extra.length();
    // Reserving the full size once spares the appends below repeated growth; total counts what out
    // already holds.
    if (!out.isAllocated() || out.capacity() < total) out.reserve(total);
    for (const std::uint32_t word : image.header)
        out.appendU32(word);
    out.appendBytes(image.data.bytes());
    out.appendBytes(image.extra.bytes());
}

}  // namespace vantor
