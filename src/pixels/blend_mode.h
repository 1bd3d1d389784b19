#pragma once
// Per-pixel combination of a top and a bottom pixel in one of the blend modes 0..17.

#include <cstdint>
#include <span>

#include "pixels/argb.h"

namespace vantor {

// 0 is ordinary alpha compositing; 1..16 are the canvas menu's modes; 17 repeats 6.
using BlendMode = std::int32_t;
inline constexpr BlendMode kBlendNormal = 0;

// The top pixel combined over the bottom pixel; unknown modes keep the top's colours.
// Every channel is the exact value of the mode's formula truncated toward zero.
Argb blendPixel(Argb top, Argb bottom, BlendMode mode);

// bottom[i] = blendPixel(top[i], bottom[i], mode) for every i within both spans; the mode is
// resolved once per row, so this is the way to compose whole pictures.
void blendRow(std::span<const Argb> top, std::span<Argb> bottom, BlendMode mode);

}  // namespace vantor
