// The DXT5 encoder: one pass per block, endpoints along a packed colour key, fixed thresholds
// halfway between the entries of the decoder's tables.

#include <algorithm>
#include <cstddef>

#include "codecs/dds.h"
#include "codecs/dxt5_blocks.h"

namespace vantor {

namespace {

constexpr std::uint8_t u8(std::uint32_t v) {
    return static_cast<std::uint8_t>(v);
}

// Alpha index rules are "the first threshold v lies below picks the index". The thresholds
// ascend, so the rule that holds is the number of thresholds v has reached, counted without
// branches.
struct AlphaRule {
    std::int32_t threshold[7];
    std::uint8_t index[8];

    std::uint32_t indexOf(std::int32_t v) const {
        std::uint32_t reached = 0;
        for (const std::int32_t t : threshold)
            reached += v >= t ? 1u : 0u;
        return index[reached];
    }
};

// Bytes 0..7: the two alpha endpoints and sixteen 3-bit indices. Returns whether the six-point
// form was chosen, in which fully transparent pixels leave the colour range alone.
bool encodeAlpha(const Argb pixels[16], std::uint8_t* out) {
    bool sixPoint = false;
    for (int k = 0; k < 16; ++k)
        sixPoint |= pixels[k].alpha == 0 || pixels[k].alpha == 255;

    AlphaRule rule;
    if (sixPoint) {
        // Entries 6 and 7 are exactly 0 and 255, so the endpoints span only the alphas between.
        std::int32_t lo = 255;
        std::int32_t hi = 0;
        for (int k = 0; k < 16; ++k) {
            const std::int32_t a = pixels[k].alpha;
            if (a != 0) lo = std::min(lo, a);
            if (a != 255) hi = std::max(hi, a);
        }
        if (lo > hi) {
            lo = 0;
            hi = 255;
        }
        out[0] = u8(lo);
        out[1] = u8(hi);
        const std::int32_t low = lo * 256;
        const std::int32_t high = hi * 256;
        const std::int32_t s = (high - low) / 10;
        rule = {{lo * 128, low + s, low + 3 * s, low + 5 * s, high - 3 * s, high - s,
                 high + (65535 - high) / 2},
                {6, 0, 2, 3, 4, 5, 1, 7}};
    } else {
        std::int32_t lo = 255;
        std::int32_t hi = 0;
        for (int k = 0; k < 16; ++k) {
            lo = std::min<std::int32_t>(lo, pixels[k].alpha);
            hi = std::max<std::int32_t>(hi, pixels[k].alpha);
        }
        out[0] = u8(hi);
        out[1] = u8(lo);
        const std::int32_t low = lo * 256;
        const std::int32_t high = hi * 256;
        const std::int32_t s = (high - low) / 14;
        rule = {
            {low + s, low + 3 * s, low + 5 * s, low + 7 * s, high - 5 * s, high - 3 * s, high - s},
            {1, 7, 6, 5, 4, 3, 2, 0}};
    }

    std::uint64_t bits = 0;
    for (int k = 0; k < 16; ++k) {
        bits |= std::uint64_t{rule.indexOf(pixels[k].alpha * 256)} << (3 * k);
    }
    for (int i = 0; i < 6; ++i)
        out[2 + i] = u8(static_cast<std::uint32_t>(bits >> (8 * i)));
    return sixPoint;
}

std::uint32_t colourKey(Argb c) {
    return static_cast<std::uint32_t>(c.blue) << 16 | static_cast<std::uint32_t>(c.green) << 8 |
           c.red;
}

Argb colourOfKey(std::uint32_t key) {
    return {255, u8(key), u8(key >> 8), u8(key >> 16)};
}

void putU16(std::uint8_t* out, std::uint32_t v) {
    out[0] = u8(v);
    out[1] = u8(v >> 8);
}

// Bytes 8..15: the two 565 endpoints and sixteen 2-bit indices, classified along the key.
void encodeColour(const Argb pixels[16], bool skipTransparent, std::uint8_t* out) {
    std::uint32_t key[16];
    std::uint32_t minKey = 0xFFFFFF;
    std::uint32_t maxKey = 0;
    for (int k = 0; k < 16; ++k) {
        key[k] = colourKey(pixels[k]);
        if (skipTransparent && pixels[k].alpha == 0) continue;
        minKey = std::min(minKey, key[k]);
        maxKey = std::max(maxKey, key[k]);
    }
    putU16(out, toRgb565(colourOfKey(minKey)));
    putU16(out + 2, toRgb565(colourOfKey(maxKey)));
    // Unsigned on purpose: a block without a counted pixel has maxKey < minKey, and the wrapped
    // step then puts every pixel at index 0.
    const std::uint32_t step = (maxKey - minKey) / 6;
    for (int m = 0; m < 4; ++m) {
        std::uint32_t byte = 0;
        for (int c = 0; c < 4; ++c) {
            const std::uint32_t k = key[4 * m + c];
            // Ascending thresholds again (also when no pixel counted: the wrapped step keeps
            // them in order), picking 0, 2, 3 or 1.
            const std::uint32_t reached = (k >= minKey + step ? 1u : 0u) +
                                          (k >= minKey + 3 * step ? 1u : 0u) +
                                          (k >= maxKey - step ? 1u : 0u);
            const std::uint32_t index = (0x1320u >> (4 * reached)) & 15;
            byte |= index << (2 * c);
        }
        out[4 + m] = u8(byte);
    }
}

}  // namespace

void encodeDxt5(const PixelMatrix& image, DdsImage& out) {
    dxt5::encodeBlocks(
        image, out, [](const Argb pixels[16], std::uint8_t* block, std::uint32_t, std::uint32_t) {
            const bool sixPoint = encodeAlpha(pixels, block);
            encodeColour(pixels, sixPoint, block + 8);
        });
}

namespace dxt5 {

void gatherBlock(const PixelMatrix& image, std::uint32_t top, std::uint32_t left, Argb out[16]) {
    const std::uint32_t width = image.width();
    const std::uint32_t height = image.height();
    const std::span<const Argb> pixels = image.pixels();
    for (std::uint32_t row = 0; row < 4; ++row) {
        Argb* target = out + 4 * row;
        if (top + row >= height) {
            std::fill_n(target, 4, Argb{});
            continue;
        }
        const std::size_t start = static_cast<std::size_t>(top + row) * width + left;
        const std::uint32_t columns = std::min<std::uint32_t>(4, width - left);
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(start), columns, target);
        std::fill(target + columns, target + 4, Argb{});
    }
}

void fillHeader(DdsImage& out, std::uint64_t blockColumns, std::uint64_t blockRows) {
    auto& h = out.header;
    h[kDdsWordMagic] = kDdsMagic;
    h[kDdsWordHeaderSize] = kDdsHeaderSize;
    h[kDdsWordFlags] = kDdsFlags;
    h[kDdsWordHeight] = static_cast<std::uint32_t>(4 * blockRows);
    h[kDdsWordWidth] = static_cast<std::uint32_t>(4 * blockColumns);
    h[kDdsWordLinearSize] = static_cast<std::uint32_t>(16 * blockColumns * blockRows);
    h[kDdsWordWriter] = 0x5454564E;  // "NVTT"
    h[kDdsWordWriterVersion] = 0x00020008;
    h[kDdsWordFormatSize] = 32;
    h[kDdsWordFormatFlags] = 4;  // four-character code present
    h[kDdsWordFourCc] = kFourCcDxt5;
    h[kDdsWordCaps] = 0x1000;  // texture
}

}  // namespace dxt5

}  // namespace vantor
