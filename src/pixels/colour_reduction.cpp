/*
 * Counts the distinct colours of a set of pictures and reduces the set to one shared palette of at
 * most 256 colours with libimagequant. reduceColours gathers the non-empty pictures in a single
 * histogram, quantizes it and maps each picture to palette indices. Only then are pixels
 * overwritten in place, so a false result means no picture was changed. The last pass also
 * corrects indices that would turn a pixel transparent, partly transparent or opaque when it was
 * not.
 */
#include "pixels/colour_reduction.h"

#include <libimagequant.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

namespace vantor {

namespace {

// These deleters release libimagequant's handles on each early return as well as at the end.
struct AttrFree {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
};
struct HistogramFree {
    void operator()(liq_histogram* p) const { liq_histogram_destroy(p); }
};
struct ImageFree {
    void operator()(liq_image* p) const { liq_image_destroy(p); }
};
struct ResultFree {
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// All four channels count, so two fully transparent pixels with different red values are two
// colours here.
std::uint32_t keyOf(Argb c) {
    return std::uint32_t{c.alpha} << 24 | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 |
           c.blue;
}

// 0 transparent, 1 partly transparent, 2 opaque: the kinds a reduction never mixes up.
int kindOf(std::uint8_t alpha) {
    return alpha == 0 ? 0 : alpha == 255 ? 2 : 1;
}

std::uint32_t distance(Argb a, Argb b) {
    const int d[4] = {a.alpha - b.alpha, a.red - b.red, a.green - b.green, a.blue - b.blue};
    // The largest sum is 4 · 255² = 260100, far below the 32-bit maximum that nearestOfKind uses
    // to mean "nothing found yet".
    return static_cast<std::uint32_t>(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
}

// The palette entry nearest `c` among those of its kind, else (for a visible `c`) among the
// visible ones; `fallback` when there is none.
std::uint8_t nearestOfKind(const std::vector<Argb>& palette, Argb c, std::uint8_t fallback) {
    // The second round runs only when the first found no entry. A transparent colour fits nothing
    // there and so keeps the fallback it came with.
    for (const bool sameKind : {true, false}) {
        std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
        for (std::size_t k = 0; k < palette.size(); ++k) {
            const bool fits = sameKind ? kindOf(palette[k].alpha) == kindOf(c.alpha)
                                       : c.alpha != 0 && palette[k].alpha != 0;
            // Among equally near entries the first one wins.
            if (!fits || distance(palette[k], c) >= best) continue;
            best = distance(palette[k], c);
            fallback = static_cast<std::uint8_t>(k);
        }
        if (best != std::numeric_limits<std::uint32_t>::max()) break;
    }
    return fallback;
}

}  // namespace

std::uint32_t countColours(std::span<const PixelMatrix> pictures, std::uint32_t limit) {
    std::unordered_set<std::uint32_t> seen;
    for (const PixelMatrix& p : pictures) {
        if (p.isEmpty()) continue;
        for (const Argb c : p.pixels()) {
            // Counting stops at the first colour beyond the limit: with a limit of 256, the 257th
            // distinct colour returns 257, which means "more than 256" and not an exact count.
            if (seen.insert(keyOf(c)).second && seen.size() > limit) return limit + 1;
        }
    }
    return static_cast<std::uint32_t>(seen.size());
}

bool reduceColours(std::span<PixelMatrix> pictures, bool dither) {
    bool anyTransparent = false;
    for (const PixelMatrix& p : pictures) {
        if (p.isEmpty()) continue;
        anyTransparent |=
            std::any_of(p.pixels().begin(), p.pixels().end(), [](Argb c) { return c.alpha == 0; });
    }

    const std::unique_ptr<liq_attr, AttrFree> attr(liq_attr_create());
    if (!attr) return false;
    // One entry stays free for the empty pixel, which is added when the quantizer gives none.
    if (liq_set_max_colors(attr.get(), anyTransparent ? 255 : 256) != LIQ_OK) return false;
    const std::unique_ptr<liq_histogram, HistogramFree> histogram(liq_histogram_create(attr.get()));
    if (!histogram) return false;

    // libimagequant reads RGBA bytes; they must live as long as the images made of them.
    std::vector<std::vector<std::uint8_t>> rgba(pictures.size());
    // Declared after rgba and therefore destroyed before it, so no image outlives the bytes it
    // reads.
    std::vector<std::unique_ptr<liq_image, ImageFree>> images(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const PixelMatrix& p = pictures[i];
        // An empty picture leaves its image null, which the later loops use as the sign to skip
        // it.
        if (p.isEmpty()) continue;
        rgba[i].reserve(4 * p.pixels().size());
        for (const Argb c : p.pixels())
            rgba[i].insert(rgba[i].end(), {c.red, c.green, c.blue, c.alpha});
        images[i].reset(liq_image_create_rgba(attr.get(), rgba[i].data(),
                                              static_cast<int>(p.width()),
                                              static_cast<int>(p.height()), 0));
        if (!images[i] ||
            liq_histogram_add_image(histogram.get(), attr.get(), images[i].get()) != LIQ_OK) {
            return false;
        }
    }
    liq_result* raw = nullptr;
    if (liq_histogram_quantize(histogram.get(), attr.get(), &raw) != LIQ_OK) return false;
    const std::unique_ptr<liq_result, ResultFree> result(raw);
    liq_set_dithering_level(result.get(), dither ? 1.0f : 0.0f);

    // Every index map is written before any picture changes, so a failure changes nothing.
    std::vector<std::vector<std::uint8_t>> indices(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!images[i]) continue;
        indices[i].resize(pictures[i].pixels().size());
        if (liq_write_remapped_image(result.get(), images[i].get(), indices[i].data(),
                                     indices[i].size()) != LIQ_OK) {
            return false;
        }
    }
    // The palette is final only after remapping.
    const liq_palette* liqPalette = liq_get_palette(result.get());
    std::vector<Argb> palette;
    for (unsigned k = 0; k < liqPalette->count; ++k) {
        const liq_color c = liqPalette->entries[k];
        // Entries with alpha 0 lose whatever colour they carried, so pixels mapped to them become
        // the all-zero empty pixel.
        palette.push_back(c.a == 0 ? Argb() : Argb(c.a, c.r, c.g, c.b));
    }
    if (anyTransparent &&
        std::none_of(palette.begin(), palette.end(), [](Argb c) { return c.alpha == 0; })) {
        palette.push_back(Argb());
    }

    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!images[i]) continue;
        const std::span<Argb> pixels = pictures[i].pixels();
        for (std::size_t k = 0; k < pixels.size(); ++k) {
            std::uint8_t at = indices[i][k];
            // The pixel still holds its original colour here. If one with alpha 255 was mapped to
            // an entry with alpha 254, it moves to the nearest opaque entry, or to the nearest
            // visible one when the palette has no opaque entry.
            if (kindOf(palette[at].alpha) != kindOf(pixels[k].alpha)) {
                at = nearestOfKind(palette, pixels[k], at);
            }
            pixels[k] = palette[at];
        }
    }
    return true;
}

}  // namespace vantor
