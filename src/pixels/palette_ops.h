#pragma once
// Palette look-up and growth on an IMG's palette list, whose first palette indexed pixels use.

#include <cstdint>
#include <span>
#include <vector>

#include "pixels/argb.h"

namespace vantor {

// Index of the first entry of the first palette equal to `colour` (all four bytes);
// -1 when the colour is absent, -2 when the list holds no palette.
std::int32_t findColor(const std::vector<Palette>& palettes, Argb colour);

// Appends to the first palette, in input order, the colours of `colours` it lacks. All or
// nothing: returns false and changes nothing when there is no palette or the palette would
// exceed 256 colours.
bool mergeColors(std::vector<Palette>& palettes, std::span<const Argb> colours);

}  // namespace vantor
