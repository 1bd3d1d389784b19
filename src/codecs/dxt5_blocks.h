#pragma once
// The frame both DXT5 encoders share: the picture cut into padded 4 × 4 blocks in row-major
// order, 16 bytes each, and the header of the texture.

#include <cstdint>

#include "codecs/dds.h"

namespace vantor::dxt5 {

// The 16 pixels of the block at (top, left), row by row; pixels past the picture are empty.
void gatherBlock(const PixelMatrix& image, std::uint32_t top, std::uint32_t left, Argb out[16]);

// Sets every header word of a DXT5 texture of the given size in blocks.
void fillHeader(DdsImage& out, std::uint64_t blockColumns, std::uint64_t blockRows);

// Replaces `out` with a DXT5 texture of `image`, each block's 16 bytes written by
// encodeBlock(const Argb pixels[16], std::uint8_t* block, top row, left column).
template <typename EncodeBlock>
void encodeBlocks(const PixelMatrix& image, DdsImage& out, EncodeBlock&& encodeBlock) {
    out = DdsImage{};
    const std::uint32_t width = image.isEmpty() ? 0 : image.width();
    const std::uint32_t height = image.isEmpty() ? 0 : image.height();
    const std::uint64_t blockColumns = (std::uint64_t{width} + 3) / 4;
    const std::uint64_t blockRows = (std::uint64_t{height} + 3) / 4;
    const std::uint64_t linearSize = 16 * blockColumns * blockRows;

    out.data.allocate(linearSize);
    std::uint8_t* block = out.data.grow(linearSize).data();
    for (std::uint64_t by = 0; by < blockRows; ++by) {
        for (std::uint64_t bx = 0; bx < blockColumns; ++bx, block += 16) {
            Argb pixels[16];
            const auto top = static_cast<std::uint32_t>(4 * by);
            const auto left = static_cast<std::uint32_t>(4 * bx);
            gatherBlock(image, top, left, pixels);
            encodeBlock(pixels, block, top, left);
        }
    }
    fillHeader(out, blockColumns, blockRows);
}

}  // namespace vantor::dxt5
