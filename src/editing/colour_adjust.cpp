/*
 * Shifts palette colours by slider amounts, either through HSV or directly on the RGB channels. A
 * list of selected indices goes through adjustColours, which hands each colour to adjustColour,
 * and that picks the arithmetic by mode. The functions keep no state: results depend only on the
 * arguments, and amounts beyond the slider ranges are wrapped or clamped.
 */
#include "editing/colour_adjust.h"

#include <algorithm>

#include "pixels/hsv.h"

namespace vantor {

namespace {

constexpr char kHsvPrefixes[3] = {'H', 'S', 'V'};
constexpr char kRgbPrefixes[3] = {'R', 'G', 'B'};

// Saturation and value are held to 0..1 after each shift.
double clampUnit(double x) {
    return std::clamp(x, 0.0, 1.0);
}

std::uint8_t clampChannel(std::int64_t x) {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(x, 0, 255));
}

}  // namespace

SliderRange adjustSliderRange(AdjustMode mode, int slider) {
    if (mode == AdjustMode::kRgb) return {-255, 255, 15};
    if (slider == 0) return {0, 360, 30};
    return {-100, 100, 20};
}

std::string adjustFieldText(AdjustMode mode, int slider, std::int32_t amount) {
    const char* prefixes = mode == AdjustMode::kRgb ? kRgbPrefixes : kHsvPrefixes;
    // The clamp keeps the table index valid: slider -1 gets the first prefix and slider 5 the
    // last.
    std::string text(1, prefixes[std::clamp(slider, 0, 2)]);
    text += ':';
    text += std::to_string(amount);
    return text;
}

Argb adjustHsv(Argb colour, std::int32_t hue, std::int32_t saturation, std::int32_t value) {
    Hsv hsv = rgbToHsv(colour);
    // A floored modulo: even amounts beyond the slider's range give a hue in 0..359, which
    // the conversion back always accepts.
    const std::int64_t turned = (std::int64_t{hsv.hue} + hue) % 360;
    // C++ remainders take the sign of the dividend: hue 10 turned by -30 gives -20, which becomes
    // 340, while 350 turned by 30 gives 20.
    hsv.hue = static_cast<std::int32_t>(turned < 0 ? turned + 360 : turned);
    hsvToRgb(hsv, colour);

    // Converting afresh makes this step start from the colour already truncated to 8-bit channels.
    // Merging the steps into one conversion would change the results.
    hsv = rgbToHsv(colour);
    hsv.saturation = clampUnit(hsv.saturation + saturation / 100.0);
    hsvToRgb(hsv, colour);

    hsv = rgbToHsv(colour);
    hsv.value = clampUnit(hsv.value + value / 100.0);
    hsvToRgb(hsv, colour);
    return colour;
}

Argb adjustRgb(Argb colour, std::int32_t red, std::int32_t green, std::int32_t blue) {
    // The sum is formed in 64 bits, so an extreme amount cannot overflow before the clamp: 200 +
    // 100 becomes 255.
    colour.red = clampChannel(std::int64_t{colour.red} + red);
    colour.green = clampChannel(std::int64_t{colour.green} + green);
    colour.blue = clampChannel(std::int64_t{colour.blue} + blue);
    return colour;
}

Argb adjustColour(Argb colour, AdjustMode mode, AdjustAmounts amounts) {
    if (mode == AdjustMode::kRgb)
        return adjustRgb(colour, amounts.first, amounts.second, amounts.third);
    return adjustHsv(colour, amounts.first, amounts.second, amounts.third);
}

void adjustColours(std::span<const Argb> base, std::span<const std::int32_t> selected,
                   AdjustMode mode, AdjustAmounts amounts, std::span<Argb> result) {
    const std::size_t count = std::min(base.size(), result.size());
    for (const std::int32_t i : selected) {
        if (i < 0 || static_cast<std::size_t>(i) >= count) continue;
        const auto at = static_cast<std::size_t>(i);
        // Reading from base and writing to result keeps an index listed twice from being shifted
        // twice, as long as the two spans do not overlap.
        result[at] = adjustColour(base[at], mode, amounts);
    }
}

}  // namespace vantor
