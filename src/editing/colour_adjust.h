#pragma once
// Colour arithmetic of the colour-adjustment dialog: hue, saturation and value, or red, green
// and blue, of palette colours shifted by slider amounts.

#include <cstdint>
#include <span>
#include <string>

#include "pixels/argb.h"

namespace vantor {

// The dialog's two adjustment modes.
enum class AdjustMode : int { kHsv = 0, kRgb = 1 };

// The three slider amounts: hue / red, saturation / green, value / blue.
struct AdjustAmounts {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t third = 0;

    bool operator==(const AdjustAmounts&) const = default;
};

// Range and tick spacing of one slider.
struct SliderRange {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t tick = 1;

    bool operator==(const SliderRange&) const = default;
};

// The range of slider 0, 1 or 2 in a mode: hue 0..360 (tick 30), saturation and value
// -100..100 (tick 20), red, green and blue -255..255 (tick 15). Slider numbers above 2 give
// the range of slider 2.
SliderRange adjustSliderRange(AdjustMode mode, int slider);

// The read-only field of slider 0, 1 or 2: its prefix ("H:", "S:", "V:" or "R:", "G:", "B:")
// followed by the amount in decimal, e.g. "S:-40".
std::string adjustFieldText(AdjustMode mode, int slider, std::int32_t amount);

// The colour with its hue turned by `hue` degrees (modulo 360), then its saturation and then
// its value raised by `saturation` / 100 and `value` / 100 and held to 0..1. Each step converts
// to HSV and back, truncating as the conversions do; alpha is kept.
Argb adjustHsv(Argb colour, std::int32_t hue, std::int32_t saturation, std::int32_t value);

// The colour with the amounts added to red, green and blue, each held to 0..255; alpha kept.
Argb adjustRgb(Argb colour, std::int32_t red, std::int32_t green, std::int32_t blue);

// adjustHsv or adjustRgb with the three amounts.
Argb adjustColour(Argb colour, AdjustMode mode, AdjustAmounts amounts);

// Every colour of `base` whose index is in `selected` adjusted into the same index of
// `result`; other colours of `result` keep their value. Indices outside both lists are ignored.
void adjustColours(std::span<const Argb> base, std::span<const std::int32_t> selected,
                   AdjustMode mode, AdjustAmounts amounts, std::span<Argb> result);

}  // namespace vantor
