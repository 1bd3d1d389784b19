#pragma once
// Argb: one colour as the bytes alpha, red, green, blue; Palette: an ordered list of them.

#include <cstdint>
#include <vector>

namespace vantor {

// Frame and texture format codes of the IMG format.
enum ColorFormat : std::uint32_t {
    kArgb1555 = 14,  // also the code of an indexed frame in versions 4 and 6
    kArgb4444 = 15,
    kArgb8888 = 16,
    kLink = 17,
    kDxt1 = 18,
    kDxt3 = 19,
    kDxt5 = 20,
};
// Extra codes accepted by fromPacked only.
inline constexpr std::uint32_t kRgb565 = 2;
inline constexpr std::uint32_t kAbgr8888 = 1;

struct Argb {
    std::uint8_t alpha = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr Argb() = default;
    // Opaque colour.
    constexpr Argb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
        : alpha(255), red(r), green(g), blue(b) {}
    constexpr Argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
        : alpha(a), red(r), green(g), blue(b) {}

    // The empty pixel is all zero; visible means alpha != 0.
    constexpr bool isEmpty() const { return alpha == 0 && red == 0 && green == 0 && blue == 0; }
    constexpr bool operator==(const Argb&) const = default;
};
static_assert(sizeof(Argb) == 4);

using Palette = std::vector<Argb>;

// Converts one stored pixel value of the given format code (16-bit units for 14 and 15,
// 32-bit otherwise; unknown codes read as ARGB8888) into a colour.
Argb fromPacked(std::uint32_t value, std::uint32_t format);

// RGB565 packing with truncated channels, as the DXT encoder uses it.
std::uint16_t toRgb565(Argb c);

}  // namespace vantor
