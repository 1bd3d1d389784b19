#pragma once
// Hsv: hue, saturation and value of a colour, as the colour dialogs adjust it.

#include <cstdint>

#include "pixels/argb.h"

namespace vantor {

struct Hsv {
    std::int32_t hue = 0;     // degrees, 0..359 after rgbToHsv
    double saturation = 0.0;  // 0..1
    double value = 0.0;       // 0..1

    bool operator==(const Hsv&) const = default;
};

// Hue, saturation and value of the colour's red, green and blue (alpha ignored). The hue is
// truncated toward zero, so it can fall one degree short of the exact angle.
Hsv rgbToHsv(Argb colour);

// Replaces red, green and blue of `target` with the colour of `hsv`; alpha is never changed.
// A hue of 360 or more, or of -60 or less, leaves `target` unchanged. Saturation or value outside
// 0..1 cannot push a channel outside 0..255: channels are clamped.
void hsvToRgb(const Hsv& hsv, Argb& target);

}  // namespace vantor
