// The signature's code, compiled once for every x86-64 processor and once more with AVX2 (see
// picture_signing.h): included by one source file for each, with VANTOR_SIGNING naming the
// namespace it goes into. The hash is xxHash's header build, inlined, so that it takes the
// vector unit its file was compiled for.

#ifndef VANTOR_SIGNING
#error "VANTOR_SIGNING names the namespace of this build of the signature"
#endif
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "pixels/picture_signing.h"
#include "pixels/pixel_matrix.h"

namespace vantor::VANTOR_SIGNING {

namespace {

// Rows are read as 32-bit words (the loops over them vectorise): alpha, red, green, blue from
// the lowest byte up.
static_assert(std::endian::native == std::endian::little && sizeof(Argb) == 4);
constexpr std::uint32_t alphaOf(std::uint32_t word) {
    return word & 0xFFu;
}

constexpr std::uint32_t kCells = 16;  // the visible part is sampled at kCells × kCells
constexpr std::uint32_t kBand = 8;    // the DCT's kBand × kBand lowest frequencies are kept

struct Box {
    std::uint32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
};

// Pixels are tested four at a time: alpha of at least kVisibleAlpha (16) is a set bit in its
// high nibble.
static_assert(kVisibleAlpha == 16);
constexpr std::uint64_t kVisiblePair = 0x000000F0000000F0ull;
bool visible(const Argb* p) {
    return p->alpha >= kVisibleAlpha;
}
bool quadVisible(const Argb* p) {
    std::uint64_t pairs[2];
    std::memcpy(pairs, p, sizeof pairs);
    return ((pairs[0] | pairs[1]) & kVisiblePair) != 0;
}

// The first visible pixel of p[from, to), or `to`.
std::size_t firstVisible(const Argb* p, std::size_t from, std::size_t to) {
    while (from + 4 <= to && !quadVisible(p + from))
        from += 4;
    while (from < to && !visible(p + from))
        ++from;
    return from;
}

// One past the last visible pixel of p[from, to), or `from`.
std::size_t lastVisible(const Argb* p, std::size_t from, std::size_t to) {
    while (to >= from + 4 && !quadVisible(p + to - 4))
        to -= 4;
    while (to > from && !visible(p + to - 1))
        --to;
    return to;
}

// The visible box. Its top and bottom rows hold the first and the last visible pixel of the
// picture read as one run; between them each row can widen it only where it lies outside the
// box found so far, so only there is it searched.
Box visibleBox(const PixelMatrix& picture) {
    const std::uint32_t w = picture.width(), h = picture.height();
    const std::size_t count = std::size_t{w} * h;
    const Argb* const pixels = picture.pixels().data();
    const std::size_t first = firstVisible(pixels, 0, count);
    if (first == count) return {w, h, 0, 0};
    const std::size_t last = lastVisible(pixels, first, count) - 1;
    Box box;
    box.top = static_cast<std::uint32_t>(first / w);
    box.bottom = static_cast<std::uint32_t>(last / w) + 1;
    box.left = static_cast<std::uint32_t>(first % w);
    box.right = box.left + 1;
    for (std::uint32_t y = box.top; y < box.bottom; ++y) {
        const Argb* row = pixels + std::size_t{y} * w;
        box.left = static_cast<std::uint32_t>(firstVisible(row, 0, box.left));
        box.right = static_cast<std::uint32_t>(lastVisible(row, box.right, w));
    }
    return box;
}

// The digest of the pixels with every invisible pixel as zero, through a buffer that clears
// them (a loop the compiler vectorises) and that the hash takes as large runs.
std::uint64_t digestOf(const PixelMatrix& picture) {
    XXH3_state_t state;
    XXH3_64bits_reset(&state);
    const std::array<std::uint32_t, 2> size = {picture.width(), picture.height()};
    XXH3_64bits_update(&state, size.data(), sizeof size);
    const std::span<const Argb> pixels = picture.pixels();
    std::array<std::uint32_t, 4096> chunk;
    for (std::size_t at = 0; at < pixels.size(); at += chunk.size()) {
        const std::size_t n = std::min(chunk.size(), pixels.size() - at);
        std::memcpy(chunk.data(), pixels.data() + at, n * sizeof(Argb));
        for (std::size_t i = 0; i < n; ++i)
            chunk[i] = alphaOf(chunk[i]) != 0 ? chunk[i] : 0;
        XXH3_64bits_update(&state, chunk.data(), n * sizeof(Argb));
    }
    return XXH3_64bits_digest(&state);
}

using Cells = std::array<std::array<float, kCells>, kCells>;

// The pixel at the middle of cell k of kCells along a span of `length` pixels.
std::uint32_t cellMiddle(std::uint32_t k, std::uint32_t length) {
    return static_cast<std::uint32_t>((std::uint64_t{2 * k + 1} * length) / (2 * kCells));
}

// The visible part scaled to kCells × kCells, each cell the weight of the pixel at its middle:
// the luminance composited over mid grey, less that grey. Measured on generated sprites, this
// weight kept touched-up copies nearer and unrelated sprites farther than a black ground or the
// bare silhouette did, and one pixel a cell (the same cost for any size of picture) found the
// same copies as the mean of every pixel of the cell, which took several times as long.
Cells scaledCells(const PixelMatrix& picture, const Box& box) {
    const std::uint32_t w = box.right - box.left, h = box.bottom - box.top;
    std::array<std::uint32_t, kCells> columns;
    for (std::uint32_t cx = 0; cx < kCells; ++cx)
        columns[cx] = box.left + cellMiddle(cx, w);
    Cells cells;
    const Argb* const pixels = picture.pixels().data();
    for (std::uint32_t cy = 0; cy < kCells; ++cy) {
        const Argb* row = pixels + std::size_t{box.top + cellMiddle(cy, h)} * picture.width();
        for (std::uint32_t cx = 0; cx < kCells; ++cx) {
            const Argb p = row[columns[cx]];
            const float luma = 0.299f * p.red + 0.587f * p.green + 0.114f * p.blue;
            cells[cy][cx] = static_cast<float>(p.alpha) * (luma - 128.0f);
        }
    }
    return cells;
}

// cos((2x + 1) u π / 2n) for the kept frequencies u, by x then u: the inner loops run over u,
// each frequency its own sum, which the compiler vectorises.
using CosineTable = std::array<std::array<float, kBand>, kCells>;
const CosineTable& cosines() {
    static const CosineTable table = [] {
        CosineTable t{};
        for (std::uint32_t x = 0; x < kCells; ++x) {
            for (std::uint32_t u = 0; u < kBand; ++u)
                t[x][u] = static_cast<float>(
                    std::cos((2.0 * x + 1.0) * u * std::numbers::pi / (2.0 * kCells)));
        }
        return t;
    }();
    return table;
}

std::uint64_t shapeOf(const PixelMatrix& picture, const Box& box) {
    const Cells cells = scaledCells(picture, box);
    const CosineTable& c = cosines();
    // Rows first, then columns: only the kBand lowest frequencies each way.
    // Sums kept in locals: the compiler holds them in registers.
    std::array<std::array<float, kBand>, kCells> rows;
    for (std::uint32_t y = 0; y < kCells; ++y) {
        std::array<float, kBand> sum{};
        for (std::uint32_t x = 0; x < kCells; ++x) {
            for (std::uint32_t u = 0; u < kBand; ++u)
                sum[u] += cells[y][x] * c[x][u];
        }
        rows[y] = sum;
    }
    std::array<std::array<float, kBand>, kBand> freq;  // [v][u]
    for (std::uint32_t v = 0; v < kBand; ++v) {
        std::array<float, kBand> sum{};
        for (std::uint32_t y = 0; y < kCells; ++y) {
            for (std::uint32_t u = 0; u < kBand; ++u)
                sum[u] += c[y][v] * rows[y][u];
        }
        freq[v] = sum;
    }
    // The 62 lowest AC coefficients: (0, 0) is the mean and (7, 7) the one left over.
    std::array<float, kBand * kBand - 2> ac{};
    std::size_t n = 0;
    for (std::uint32_t v = 0; v < kBand; ++v) {
        for (std::uint32_t u = 0; u < kBand; ++u) {
            if ((u == 0 && v == 0) || (u == kBand - 1 && v == kBand - 1)) continue;
            ac[n++] = freq[v][u];
        }
    }
    std::uint64_t shape = std::uint64_t{1} << 63;  // visible, so never 0
    if (box.right - box.left > box.bottom - box.top) shape |= std::uint64_t{1} << 62;
    // A coefficient is above the median (the middle one, ac.size() / 2, of them in order) when
    // more than half of them lie below it: counted for each, in loops that vectorise, where a
    // selection would branch at every step.
    for (std::size_t i = 0; i < ac.size(); ++i) {
        std::uint32_t below = 0;
        for (const float other : ac)
            below += other < ac[i] ? 1u : 0u;
        if (below > ac.size() / 2) shape |= std::uint64_t{1} << i;
    }
    return shape;
}

}  // namespace

PictureSignature sign(const PixelMatrix& picture) {
    PictureSignature s;
    if (picture.isEmpty()) {
        const std::array<std::uint32_t, 2> none = {0, 0};
        s.digest = XXH3_64bits(none.data(), sizeof none);
        return s;
    }
    s.digest = digestOf(picture);
    const Box box = visibleBox(picture);
    if (!box.empty()) s.shape = shapeOf(picture, box);
    return s;
}

}  // namespace vantor::VANTOR_SIGNING
