#include "pixels/hsv.h"

#include <algorithm>

namespace vantor {

namespace {

// factor × 255 truncated toward zero; out-of-range factors (only from out-of-range saturation
// or value, or a hue just below 0) are clamped rather than wrapped, NaN reads as 0.
std::uint8_t toChannel(double factor) {
    if (!(factor > 0.0)) return 0;
    if (factor >= 1.0) return 255;
    return static_cast<std::uint8_t>(factor * 255.0);
}

}  // namespace

Hsv rgbToHsv(Argb colour) {
    const double r = colour.red / 255.0;
    const double g = colour.green / 255.0;
    const double b = colour.blue / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});

    Hsv hsv;
    hsv.value = max;
    hsv.saturation = max == 0.0 ? 0.0 : (max - min) / max;
    if (hsv.saturation == 0.0) return hsv;

    // Each rule is truncated as a whole, offset included.
    const double range = max - min;
    if (r == max) {
        hsv.hue = static_cast<std::int32_t>(60.0 * (g - b) / range);
    } else if (g == max) {
        hsv.hue = static_cast<std::int32_t>(60.0 * (b - r) / range + 120.0);
    } else {
        hsv.hue = static_cast<std::int32_t>(60.0 * (r - g) / range + 240.0);
    }
    if (hsv.hue < 0) hsv.hue += 360;
    return hsv;
}

void hsvToRgb(const Hsv& hsv, Argb& target) {
    const std::int32_t sector = hsv.hue / 60;
    if (sector < 0 || sector > 5) return;
    const double f = hsv.hue / 60.0 - sector;
    const double v = hsv.value;
    const double s = hsv.saturation;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));

    struct Factors {
        double red, green, blue;
    };
    const Factors bySector[6] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    const Factors& c = bySector[sector];
    target.red = toChannel(c.red);
    target.green = toChannel(c.green);
    target.blue = toChannel(c.blue);
}

}  // namespace vantor
