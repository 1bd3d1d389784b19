/*
 * Unpacks stored pixel values into 8-bit channels and packs colours into RGB565, by shifts and
 * masks without rounding.
 */
#include "pixels/argb.h"

namespace vantor {

namespace {
constexpr std::uint8_t u8(std::uint32_t v) {
    return static_cast<std::uint8_t>(v);
}
}  // namespace

Argb fromPacked(std::uint32_t v, std::uint32_t format) {
    switch (format) {
        // Alpha is scaled by 17 so that 15 becomes 255, fully opaque; colours are only shifted, so
        // their 15 becomes 240.
        case kArgb4444:
            return {u8(((v >> 12) & 15) * 17), u8(((v >> 8) & 15) << 4), u8(((v >> 4) & 15) << 4),
                    u8((v & 15) << 4)};
        case kArgb1555:
            return {u8((v & 0x8000) ? 255 : 0), u8(((v >> 10) & 31) << 3), u8(((v >> 5) & 31) << 3),
                    u8((v & 31) << 3)};
        case kRgb565:
            return {255, u8(((v >> 11) & 31) << 3), u8(((v >> 5) & 63) << 2), u8((v & 31) << 3)};
        case kAbgr8888:
            return {u8(v >> 24), u8(v), u8(v >> 8), u8(v >> 16)};
        default:
            return {u8(v >> 24), u8(v >> 16), u8(v >> 8), u8(v)};
    }
}

std::uint16_t toRgb565(Argb c) {
    // Alpha is dropped. Red 255 gives 31, which fromPacked turns back into 248.
    return static_cast<std::uint16_t>((c.red >> 3) << 11 | (c.green >> 2) << 5 | (c.blue >> 3));
}

}  // namespace vantor
