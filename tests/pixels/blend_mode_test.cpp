/*
 * Checks how one colour is blended over another, first pixel by pixel and then a row at a time. A
 * table of grey pairs pins the colour arithmetic of modes 1 to 17, and further tests pin the
 * result alpha, transparent pairs, exact whole results and mode numbers outside that range. The
 * row test compares blendRow with blendPixel, so it shows that the two agree and leaves the values
 * themselves to the other tests.
 */
#include "pixels/blend_mode.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor {
namespace {

// Opaque grey pixels carry one channel value into every colour channel.
Argb grey(std::uint8_t v) {
    // The three-value constructor sets alpha to 255, so a blend of two greys must come out opaque
    // as well.
    return Argb(v, v, v);
}

struct ChannelCase {
    BlendMode mode;
    std::uint8_t top;
    std::uint8_t bottom;
    std::uint8_t expected;
};

TEST(BlendPixel, ColourModesChannelTable) {
    // Fractions are dropped, not rounded: mode 2 on 200 and 100 gives 200 * 100 / 255 = 78.4,
    // stored as 78. Operand order matters in some modes: the mode 3 rows follow 255 - (255 - top)
    // * 255 / bottom, so 200 over 100 gives 114.75, stored as 114, while 100 over 200 gives 57.
    const ChannelCase cases[] = {
        {1, 100, 200, 100},  {1, 200, 100, 100},
        {2, 255, 128, 128},  {2, 128, 128, 64},
        {2, 200, 100, 78},   {3, 200, 100, 114},
        {3, 100, 200, 57},   {3, 0, 0, 0},
        {3, 128, 0, 0},      {3, 255, 0, 0},  // -inf, and 0/0 for 255
        {4, 200, 100, 45},   {4, 100, 100, 0},
        {4, 255, 254, 254},  {5, 100, 200, 200},
        {6, 128, 128, 191},  {6, 200, 100, 221},
        {17, 200, 100, 221}, {7, 100, 100, 164},
        {7, 100, 200, 255},  {7, 1, 255, 255},
        {7, 255, 255, 255},  {7, 0, 255, 0},  // +inf, and 0/0 for 0
        {8, 100, 100, 200},  {8, 200, 100, 255},
        {9, 50, 200, 78},    {9, 200, 50, 166},  // branches on the top value
        {10, 50, 200, 166},  {10, 200, 50, 78},  // branches on the bottom value
        {11, 100, 127, 99},  {11, 200, 50, 173},
        {11, 64, 200, 100},  {11, 255, 255, 255},
        {12, 200, 100, 184}, {12, 100, 200, 231},
        {12, 100, 0, 0},     {12, 255, 0, 0},
        {12, 0, 255, 0},     {12, 1, 255, 255},
        {13, 100, 100, 45},  {13, 50, 60, 0},
        {13, 200, 200, 255}, {14, 200, 100, 200},
        {14, 100, 200, 100}, {14, 200, 200, 145},
        {14, 200, 127, 200}, {14, 200, 128, 1},  // 127 and 128 sit either side of 0.5
        {15, 128, 127, 0},   {15, 128, 128, 255},
        {15, 127, 128, 0},   {16, 10, 200, 190},
        {16, 200, 10, 190},
    };
    for (const ChannelCase& c : cases) {
        const Argb result = blendPixel(grey(c.top), grey(c.bottom), c.mode);
        EXPECT_EQ(result, grey(c.expected))
            << "mode " << c.mode << " top " << int{c.top} << " bottom " << int{c.bottom} << " gave "
            << int{result.red};
    }
}

// Mode 2 multiplies each channel by its own partner: red 255 * 128 / 255 = 128, green 128 * 128 /
// 255 = 64, blue 0.
TEST(BlendPixel, ChannelsAreIndependent) {
    const Argb top(255, 255, 128, 0);
    const Argb bottom(255, 128, 128, 200);
    EXPECT_EQ(blendPixel(top, bottom, 2), Argb(255, 128, 64, 0));
}

TEST(BlendPixel, NormalModeWeightsByTopAlphaOnly) {
    struct Case {
        Argb top, bottom, expected;
    };
    // Colour is top * a + bottom * (1 - a) with a the top alpha; the result alpha is the sum of
    // both alphas less their product. For 51 over 51 that is 102 - 10.2 = 91.8, stored as 91.
    const Case cases[] = {
        {{255, 10, 20, 30}, {100, 200, 200, 200}, {255, 10, 20, 30}},
        {{0, 10, 20, 30}, {100, 1, 2, 3}, {100, 1, 2, 3}},
        {{128, 255, 0, 0}, {255, 0, 0, 0}, {255, 128, 0, 0}},
        {{128, 255, 0, 0}, {0, 0, 0, 0}, {128, 128, 0, 0}},  // bottom alpha does not weight
        {{51, 255, 255, 255}, {51, 0, 0, 0}, {91, 51, 51, 51}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blendPixel(c.top, c.bottom, kBlendNormal), c.expected);
}

// The literal double evaluation lands a hair under whole values and truncates one step short;
// these pin the exact results.
TEST(BlendPixel, WholeResultsAreNotTruncatedOneShort) {
    for (int bottomAlpha = 0; bottomAlpha < 256; ++bottomAlpha) {
        const Argb bottom(static_cast<std::uint8_t>(bottomAlpha), 9, 9, 9);
        for (const BlendMode mode : {0, 2, 16}) {
            EXPECT_EQ(blendPixel(Argb(255, 1, 2, 3), bottom, mode).alpha, 255)
                << "bottom alpha " << bottomAlpha << " mode " << mode;
        }
    }
    // Mixing a value with itself must return that value at any weight.
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (const std::uint8_t v : {1, 77, 200, 254}) {
            const Argb top(static_cast<std::uint8_t>(alpha), v, v, v);
            const Argb result = blendPixel(top, grey(v), kBlendNormal);
            EXPECT_EQ(result, grey(v)) << "alpha " << alpha << " value " << int{v};
        }
    }
    EXPECT_EQ(blendPixel(grey(255), grey(254), 16), grey(1));
    EXPECT_EQ(blendPixel(grey(251), grey(3), 8), grey(254));
    EXPECT_EQ(blendPixel(grey(3), grey(255), 4), grey(3));
}

TEST(BlendPixel, TransparentPairsStayTransparentButBlendColours) {
    const Argb top(0, 100, 0, 255);
    const Argb bottom(0, 100, 255, 0);
    // With both alphas 0 the sum less the product is 0 in every mode, yet colours are still
    // computed: mode 8 adds red 100 + 100 = 200.
    for (BlendMode mode = 0; mode <= 17; ++mode) {
        EXPECT_EQ(blendPixel(top, bottom, mode).alpha, 0) << mode;
    }
    EXPECT_EQ(blendPixel(top, bottom, kBlendNormal), Argb(0, 100, 255, 0));
    EXPECT_EQ(blendPixel(top, bottom, 8), Argb(0, 200, 255, 255));
    EXPECT_EQ(blendPixel(top, bottom, 1), Argb(0, 100, 0, 0));
}

TEST(BlendPixel, UnknownModesKeepTopColour) {
    const Argb top(128, 10, 20, 30);
    const Argb bottom(128, 200, 200, 200);
    // Alpha is still combined for an unknown mode: 128 + 128 - 64.25 = 191.75, stored as 191.
    for (const BlendMode mode : {18, -1, 1000}) {
        EXPECT_EQ(blendPixel(top, bottom, mode), Argb(191, 10, 20, 30)) << mode;
    }
}

TEST(BlendRow, MatchesBlendPixelAndStopsAtShorterSpan) {
    std::vector<Argb> top;
    std::vector<Argb> bottom;
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        return static_cast<std::uint8_t>(seed >> 24);
    };
    for (int i = 0; i < 300; ++i) {
        top.emplace_back(next(), next(), next(), next());
        bottom.emplace_back(next(), next(), next(), next());
    }
    for (BlendMode mode = -1; mode <= 18; ++mode) {
        // blendRow writes into its second argument, so each mode starts from a fresh copy and
        // bottom stays intact for the comparison.
        std::vector<Argb> row = bottom;
        blendRow(std::span(top).first(299), row, mode);
        for (std::size_t i = 0; i < 299; ++i) {
            ASSERT_EQ(row[i], blendPixel(top[i], bottom[i], mode))
                << "mode " << mode << " at " << i;
        }
        EXPECT_EQ(row[299], bottom[299]);
    }
}

}  // namespace
}  // namespace vantor
