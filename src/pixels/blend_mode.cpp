#include "pixels/blend_mode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vantor {

namespace {

// The modes' divisions rely on IEEE infinities and NaN (clamped, NaN stored as 0).
static_assert(std::numeric_limits<double>::is_iec559);

// Result alpha bA + tA − bA·tA in 0..255 units, in integers: the double form can land a hair
// below 1 for an opaque top over a translucent bottom and store 254.
constexpr std::uint8_t resultAlpha(std::uint32_t top, std::uint32_t bottom) {
    return static_cast<std::uint8_t>((255 * (top + bottom) - top * bottom) / 255);
}

// Mode 0 colour t·tA + b·(1 − tA), exact for the same reason (a colour over itself stays put).
constexpr std::uint8_t mixChannel(std::uint32_t top, std::uint32_t bottom, std::uint32_t alpha) {
    return static_cast<std::uint8_t>((top * alpha + bottom * (255 - alpha)) / 255);
}

constexpr Argb normalBlend(Argb top, Argb bottom) {
    const std::uint32_t a = top.alpha;
    return {resultAlpha(a, bottom.alpha), mixChannel(top.red, bottom.red, a),
            mixChannel(top.green, bottom.green, a), mixChannel(top.blue, bottom.blue, a)};
}

// The colour formula of modes 1..17 on channels in 0..1 (a top, b bottom), before clamping.
double modeFormula(BlendMode mode, double a, double b) {
    switch (mode) {
        case 1:
            return std::min(a, b);
        case 2:
            return a * b;
        case 3:
            return (a + b - 1.0) / b;
        case 4:
            return a + b - 1.0;
        case 5:
            return std::max(a, b);
        case 6:
        case 17:
            return a + b - a * b;
        case 7:
            return a / (1.0 - b);
        case 8:
            return a + b;
        case 9:
            return a < 0.5 ? 2.0 * a * b : 2.0 * (a + b - a * b) - 1.0;
        case 10:
            return b < 0.5 ? 2.0 * a * b : 2.0 * (a + b - a * b) - 1.0;
        case 11:
            return b < 0.5 ? 2.0 * a * b + a * a * (1.0 - 2.0 * b)
                           : 2.0 * a * (1.0 - b) + std::sqrt(a) * (2.0 * b - 1.0);
        case 12:
            return b < 0.5 ? (a - 1.0) * 0.5 / b + 1.0 : a * 0.5 / (1.0 - b);
        case 13:
            return a + 2.0 * b - 1.0;
        case 14:
            return b < 0.5 ? std::min(a, 2.0 * b) : std::min(a, 2.0 * b - 1.0);
        case 15:
            return a + b > 1.0 ? 1.0 : 0.0;
        case 16:
            return std::fabs(a - b);
        default:
            return a;
    }
}

// Exact results of the formulas that are not whole channel values lie at least 1/65025 of a
// step away from one, while double rounding errs by far less than this slack; without it an
// exact 1 (e.g. 255 − 254 in mode 16) could come out a hair short and be stored as 0.
constexpr double kRoundingSlack = 1e-9;

// Clamped to 0..1, NaN as 0, × 255 truncated toward zero.
std::uint8_t toChannel(double v) {
    if (!(v > 0.0)) return 0;
    if (v >= 1.0) return 255;
    return static_cast<std::uint8_t>(v * 255.0 + kRoundingSlack);
}

// A colour mode depends on the two channel values only, so it is looked up: index top·256 + bottom.
using ChannelTable = std::array<std::uint8_t, 256 * 256>;

ChannelTable buildTable(BlendMode mode) {
    ChannelTable table{};
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t b = 0; b < 256; ++b) {
            table[a * 256 + b] = toChannel(modeFormula(mode, a / 255.0, b / 255.0));
        }
    }
    return table;
}

// Built on first use, immutable afterwards.
template <BlendMode M>
const ChannelTable& tableFor() {
    static const ChannelTable table = buildTable(M);
    return table;
}

// nullptr for modes without a table: 0 and the unknown modes.
const ChannelTable* channelTable(BlendMode mode) {
    switch (mode) {
        case 1:
            return &tableFor<1>();
        case 2:
            return &tableFor<2>();
        case 3:
            return &tableFor<3>();
        case 4:
            return &tableFor<4>();
        case 5:
            return &tableFor<5>();
        case 6:
        case 17:
            return &tableFor<6>();
        case 7:
            return &tableFor<7>();
        case 8:
            return &tableFor<8>();
        case 9:
            return &tableFor<9>();
        case 10:
            return &tableFor<10>();
        case 11:
            return &tableFor<11>();
        case 12:
            return &tableFor<12>();
        case 13:
            return &tableFor<13>();
        case 14:
            return &tableFor<14>();
        case 15:
            return &tableFor<15>();
        case 16:
            return &tableFor<16>();
        default:
            return nullptr;
    }
}

Argb tableBlend(Argb top, Argb bottom, const ChannelTable& table) {
    const auto look = [&table](std::uint8_t t, std::uint8_t b) { return table[t * 256u + b]; };
    return {resultAlpha(top.alpha, bottom.alpha), look(top.red, bottom.red),
            look(top.green, bottom.green), look(top.blue, bottom.blue)};
}

constexpr Argb keepTopColour(Argb top, Argb bottom) {
    return {resultAlpha(top.alpha, bottom.alpha), top.red, top.green, top.blue};
}

}  // namespace

Argb blendPixel(Argb top, Argb bottom, BlendMode mode) {
    if (mode == kBlendNormal) return normalBlend(top, bottom);
    if (const ChannelTable* table = channelTable(mode)) return tableBlend(top, bottom, *table);
    return keepTopColour(top, bottom);
}

void blendRow(std::span<const Argb> top, std::span<Argb> bottom, BlendMode mode) {
    const std::size_t n = std::min(top.size(), bottom.size());
    const Argb* t = top.data();
    Argb* b = bottom.data();
    if (mode == kBlendNormal) {
        for (std::size_t i = 0; i < n; ++i)
            b[i] = normalBlend(t[i], b[i]);
    } else if (const ChannelTable* table = channelTable(mode)) {
        for (std::size_t i = 0; i < n; ++i)
            b[i] = tableBlend(t[i], b[i], *table);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            b[i] = keepTopColour(t[i], b[i]);
    }
}

}  // namespace vantor
