#include "pixels/picture_signature.h"

// Header-only: the hash inlined where it is used.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "pixels/pixel_matrix.h"

namespace vantor {

namespace {

constexpr std::uint32_t kCells = 32;  // the visible part is scaled to kCells × kCells
constexpr std::uint32_t kBand = 8;    // the DCT's kBand × kBand lowest frequencies are kept

std::uint64_t digestOf(const PixelMatrix& picture) {
    XXH3_state_t state;
    XXH3_64bits_reset(&state);
    const std::array<std::uint32_t, 2> size = {picture.width(), picture.height()};
    XXH3_64bits_update(&state, size.data(), sizeof size);
    std::array<Argb, 1024> chunk;
    const std::span<const Argb> pixels =
        picture.isEmpty() ? std::span<const Argb>() : picture.pixels();
    for (std::size_t at = 0; at < pixels.size(); at += chunk.size()) {
        const std::size_t n = std::min(chunk.size(), pixels.size() - at);
        for (std::size_t i = 0; i < n; ++i) {
            const Argb p = pixels[at + i];
            chunk[i] = p.alpha == 0 ? Argb() : p;
        }
        XXH3_64bits_update(&state, chunk.data(), n * sizeof(Argb));
    }
    return XXH3_64bits_digest(&state);
}

struct Box {
    std::uint32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
};

Box visibleBox(const PixelMatrix& picture) {
    Box box{picture.width(), picture.height(), 0, 0};
    const std::uint32_t w = picture.width();
    const std::span<const Argb> pixels = picture.pixels();
    for (std::uint32_t y = 0; y < picture.height(); ++y) {
        const Argb* row = pixels.data() + std::size_t{y} * w;
        std::uint32_t first = 0;
        while (first < w && row[first].alpha < kVisibleAlpha)
            ++first;
        if (first == w) continue;
        std::uint32_t last = w;
        while (row[last - 1].alpha < kVisibleAlpha)
            --last;
        box.left = std::min(box.left, first);
        box.right = std::max(box.right, last);
        box.top = std::min(box.top, y);
        box.bottom = y + 1;
    }
    return box;
}

// Luminance composited over mid grey. Measured on generated sprites against a black ground
// and against the bare silhouette, this kept touched-up copies nearest and unrelated sprites
// farthest.
std::uint32_t weight(Argb p) {
    const std::uint32_t luma = (77u * p.red + 150u * p.green + 29u * p.blue) >> 8;
    return p.alpha * luma + (255u - p.alpha) * 128u;
}

// Cell k of n over a span of `length` pixels: [first, end), at least one pixel wide (a span
// narrower than n cells repeats its pixels).
std::pair<std::uint32_t, std::uint32_t> cellSpan(std::uint32_t k, std::uint32_t length) {
    const auto first = static_cast<std::uint32_t>(std::uint64_t{k} * length / kCells);
    const auto end = static_cast<std::uint32_t>(std::uint64_t{k + 1} * length / kCells);
    return {first, std::max(end, first + 1)};
}

using Cells = std::array<std::array<double, kCells>, kCells>;

Cells scaledCells(const PixelMatrix& picture, const Box& box) {
    Cells cells{};
    const std::uint32_t w = box.right - box.left, h = box.bottom - box.top;
    std::vector<std::uint64_t> columnSums(w);
    const std::span<const Argb> pixels = picture.pixels();
    for (std::uint32_t cy = 0; cy < kCells; ++cy) {
        const auto [y0, y1] = cellSpan(cy, h);
        std::fill(columnSums.begin(), columnSums.end(), 0);
        for (std::uint32_t y = y0; y < y1; ++y) {
            const Argb* row = pixels.data() + std::size_t{box.top + y} * picture.width() + box.left;
            for (std::uint32_t x = 0; x < w; ++x)
                columnSums[x] += weight(row[x]);
        }
        for (std::uint32_t cx = 0; cx < kCells; ++cx) {
            const auto [x0, x1] = cellSpan(cx, w);
            std::uint64_t sum = 0;
            for (std::uint32_t x = x0; x < x1; ++x)
                sum += columnSums[x];
            cells[cy][cx] = static_cast<double>(sum) / (double(x1 - x0) * double(y1 - y0));
        }
    }
    return cells;
}

// cos((2x + 1) u π / 2n) for the kept frequencies u.
using CosineTable = std::array<std::array<double, kCells>, kBand>;
const CosineTable& cosines() {
    static const CosineTable table = [] {
        CosineTable t{};
        for (std::uint32_t u = 0; u < kBand; ++u) {
            for (std::uint32_t x = 0; x < kCells; ++x)
                t[u][x] = std::cos((2.0 * x + 1.0) * u * std::numbers::pi / (2.0 * kCells));
        }
        return t;
    }();
    return table;
}

std::uint64_t shapeOf(const PixelMatrix& picture, const Box& box) {
    const Cells cells = scaledCells(picture, box);
    const CosineTable& c = cosines();
    // Rows first, then columns: only the kBand lowest frequencies each way.
    std::array<std::array<double, kBand>, kCells> rows{};
    for (std::uint32_t y = 0; y < kCells; ++y) {
        for (std::uint32_t u = 0; u < kBand; ++u) {
            double s = 0;
            for (std::uint32_t x = 0; x < kCells; ++x)
                s += cells[y][x] * c[u][x];
            rows[y][u] = s;
        }
    }
    // The 62 lowest AC coefficients: (0, 0) is the mean and (7, 7) the one left over.
    std::array<double, kBand * kBand - 2> ac{};
    std::size_t n = 0;
    for (std::uint32_t v = 0; v < kBand; ++v) {
        for (std::uint32_t u = 0; u < kBand; ++u) {
            if ((u == 0 && v == 0) || (u == kBand - 1 && v == kBand - 1)) continue;
            double s = 0;
            for (std::uint32_t y = 0; y < kCells; ++y)
                s += c[v][y] * rows[y][u];
            ac[n++] = s;
        }
    }
    std::array<double, ac.size()> sorted = ac;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double median = sorted[sorted.size() / 2];
    std::uint64_t shape = std::uint64_t{1} << 63;  // visible, so never 0
    if (box.right - box.left > box.bottom - box.top) shape |= std::uint64_t{1} << 62;
    for (std::size_t i = 0; i < ac.size(); ++i) {
        if (ac[i] > median) shape |= std::uint64_t{1} << i;
    }
    return shape;
}

}  // namespace

PictureSignature signPicture(const PixelMatrix& picture) {
    PictureSignature s;
    s.digest = digestOf(picture);
    if (picture.isEmpty()) return s;
    const Box box = visibleBox(picture);
    if (!box.empty()) s.shape = shapeOf(picture, box);
    return s;
}

}  // namespace vantor
