#pragma once
// Palette reduction: the pictures of one IMG brought down to at most 256 colours together, so
// that an indexed IMG (one palette for every frame) can hold them.

#include <cstdint>
#include <span>

#include "pixels/pixel_matrix.h"

namespace vantor {

// How many distinct colours (all four bytes) the pictures hold together, counting stops once
// more than `limit` are found (the result is then limit + 1).
std::uint32_t countColours(std::span<const PixelMatrix> pictures, std::uint32_t limit);

// Replaces the pixels of every picture (empty ones are skipped) by colours of one palette of at
// most 256 entries computed over all of them with libimagequant, with Floyd–Steinberg dithering
// when `dither`. Transparency is kept exactly: a pixel with alpha 0 becomes the empty pixel,
// and a visible pixel stays visible, opaque ones opaque (the nearest entry of its kind is used
// where the quantizer chose another kind). False, with the pictures unchanged, when the
// quantizer fails.
bool reduceColours(std::span<PixelMatrix> pictures, bool dither);

}  // namespace vantor
