/*
 * Checks the byte layout of a colour, its conversion from and to packed pixel words, its
 * conversion to and from hue, saturation and value, and its two text forms. Most expected numbers
 * pin truncation rather than rounding, so a change to the arithmetic that moves a result by one
 * step shows up here. hsvToRgb changes a colour in place, so its tests start from a target with
 * marker values and look at what was kept.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "pixels/argb.h"
#include "pixels/colour_text.h"
#include "pixels/hsv.h"

namespace vantor {
namespace {

TEST(Argb, BytesAreAlphaRedGreenBlue) {
    const Argb c(0x11, 0x22, 0x33, 0x44);
    std::uint32_t word = 0;
    // Copying the bytes reads the layout without breaking the aliasing rules; the expected word
    // holds on a little-endian machine.
    std::memcpy(&word, &c, sizeof word);
    // Little-endian word: blue<<24 | green<<16 | red<<8 | alpha.
    EXPECT_EQ(word, 0x44332211u);
    EXPECT_EQ(Argb(1, 2, 3), Argb(255, 1, 2, 3));
    EXPECT_NE(Argb(0, 1, 2, 3), Argb(255, 1, 2, 3));
    EXPECT_TRUE(Argb().isEmpty());
}

struct PackedCase {
    std::uint32_t value;
    // A plain number, so that codes outside the table such as 99 can be passed.
    std::uint32_t format;
    Argb expected;
};

TEST(FromPacked, EveryFormatCode) {
    // Narrow colour channels are shifted up and the freed low bits stay 0: a full 5-bit channel
    // gives 31 << 3 = 248, a full 6-bit green 63 << 2 = 252. In 0x1234 the alpha digit 1 becomes
    // 17, while the red digit 2 becomes 0x20.
    const PackedCase cases[] = {
        {0x80FF4020, kArgb8888, {0x80, 0xFF, 0x40, 0x20}},
        {0xFFFF, kArgb4444, {255, 240, 240, 240}},  // only alpha widens by 17
        {0x0000, kArgb4444, {0, 0, 0, 0}},
        {0x1234, kArgb4444, {17, 0x20, 0x30, 0x40}},
        {0x8000, kArgb1555, {255, 0, 0, 0}},
        {0x7FFF, kArgb1555, {0, 248, 248, 248}},
        {0x8421, kArgb1555, {255, 8, 8, 8}},
        {0xFFFF, kRgb565, {255, 248, 252, 248}},
        {0x07E0, kRgb565, {255, 0, 252, 0}},
        {0x80112233, kAbgr8888, {0x80, 0x33, 0x22, 0x11}},
        // Codes outside the table read as ARGB8888.
        {0x80FF4020, 99, {0x80, 0xFF, 0x40, 0x20}},
        {0x80FF4020, kDxt5, {0x80, 0xFF, 0x40, 0x20}},
        {0x80FF4020, 0, {0x80, 0xFF, 0x40, 0x20}},
    };
    for (const PackedCase& c : cases) {
        EXPECT_EQ(fromPacked(c.value, c.format), c.expected)
            << std::hex << c.value << " format " << std::dec << c.format;
    }
}

TEST(ToRgb565, TruncatesAndRoundTripsWidenedChannels) {
    EXPECT_EQ(toRgb565(Argb(255, 255, 255)), 0xFFFF);
    EXPECT_EQ(toRgb565(Argb(7, 3, 7)), 0x0000);  // dropped bits are not rounded up
    EXPECT_EQ(toRgb565(Argb(0, 0x80, 0x10, 0x08)), (0x10 << 11) | (0x04 << 5) | 0x01);
    const Argb widened(248, 252, 8);
    // Multiples of 8, or of 4 for green, lose nothing in packing. RGB565 stores no alpha and reads
    // back as opaque, so only an opaque colour can survive the trip.
    EXPECT_EQ(fromPacked(toRgb565(widened), kRgb565), widened);
}

struct HsvCase {
    Argb colour;
    std::int32_t hue;
    double saturation;
};

TEST(RgbToHsv, HueIsTruncatedPerRule) {
    // Truncation comes before the 360 is added: a hue just above -20 is cut to -19 and gives 341,
    // whereas adding first would give 340. Greys have no spread between channels and black has a
    // zero maximum, so their hue and saturation are pinned to 0.
    const HsvCase cases[] = {
        {{200, 100, 50}, 19, 0.75},   // one degree short of 20
        {{200, 50, 100}, 341, 0.75},  // -19 + 360
        {{255, 0, 0}, 0, 1.0},       {{0, 255, 0}, 120, 1.0},   {{0, 0, 255}, 240, 1.0},
        {{255, 255, 0}, 60, 1.0},    {{128, 128, 128}, 0, 0.0}, {{0, 0, 0}, 0, 0.0},
    };
    for (const HsvCase& c : cases) {
        const Hsv hsv = rgbToHsv(c.colour);
        EXPECT_EQ(hsv.hue, c.hue) << colorListText(c.colour);
        EXPECT_DOUBLE_EQ(hsv.saturation, c.saturation) << colorListText(c.colour);
    }
    EXPECT_DOUBLE_EQ(rgbToHsv({200, 100, 50}).value, 200 / 255.0);
    EXPECT_EQ(rgbToHsv({0, 0, 0}).value, 0.0);
    EXPECT_EQ(rgbToHsv({7, 128, 128, 128}), rgbToHsv({128, 128, 128}));  // alpha plays no part
}

TEST(HsvToRgb, ReplacesColourKeepsAlpha) {
    struct Case {
        Hsv hsv;
        Argb expected;
    };
    const Case cases[] = {
        {{0, 1.0, 1.0}, {9, 255, 0, 0}},
        {{120, 1.0, 1.0}, {9, 0, 255, 0}},
        {{240, 1.0, 1.0}, {9, 0, 0, 255}},
        {{30, 1.0, 1.0}, {9, 255, 127, 0}},  // t = 0.5 -> 127.5 truncated
        {{300, 0.5, 0.8}, {9, 204, 102, 204}},
        {{359, 0.0, 0.5}, {9, 127, 127, 127}},
    };
    for (const Case& c : cases) {
        // Alpha 9 is not part of the Hsv input, so finding it in the result shows that it was
        // kept.
        Argb target(9, 1, 2, 3);
        hsvToRgb(c.hsv, target);
        EXPECT_EQ(target, c.expected) << c.hsv.hue;
    }
}

TEST(HsvToRgb, HueOutsideSectorsLeavesTargetUnchanged) {
    // Sectors are 60 degrees wide and numbered 0 to 5; 360 falls in sector 6 and is not wrapped
    // round to 0.
    for (const std::int32_t hue : {360, 400, -60, -1000}) {
        Argb target(9, 1, 2, 3);
        hsvToRgb({hue, 1.0, 1.0}, target);
        EXPECT_EQ(target, Argb(9, 1, 2, 3)) << hue;
    }
}

TEST(HsvToRgb, OutOfRangeInputClampsInsteadOfWrapping) {
    Argb target(9, 1, 2, 3);
    hsvToRgb({0, 2.0, 1.0}, target);  // p = -1
    EXPECT_EQ(target, Argb(9, 255, 0, 0));
    hsvToRgb({0, 0.0, 1.5}, target);
    EXPECT_EQ(target, Argb(9, 255, 255, 255));
    // The fraction is -0.5, so green works out as 1 - 1.5 = -0.5 and is clamped to 0. The target
    // is white from the call before, so green and blue must really be written.
    hsvToRgb({-30, 1.0, 1.0}, target);  // sector 0 with a negative fraction
    EXPECT_EQ(target, Argb(9, 255, 0, 0));
}

TEST(HsvRoundTrip, PureColoursSurvive) {
    for (const Argb c : {Argb(255, 0, 0), Argb(0, 255, 255), Argb(255, 255, 255), Argb(0, 0, 0)}) {
        Argb back(0x40, 9, 9, 9);
        hsvToRgb(rgbToHsv(c), back);
        EXPECT_EQ(back, Argb(0x40, c.red, c.green, c.blue)) << colorListText(c);
    }
}

TEST(ColourText, ListAndReadoutForms) {
    const Argb c(0x0A, 0xFF, 0x80, 0x00);
    // Alpha goes last in the list form and is left out of the readout form.
    EXPECT_EQ(colorListText(c), "FF80000A");
    EXPECT_EQ(colorReadoutText(c), "0xFF8000");
    EXPECT_EQ(colorListText(Argb()), "00000000");
    EXPECT_EQ(colorReadoutText(Argb(0xAB, 0xCD, 0xEF)), "0xABCDEF");
}

}  // namespace
}  // namespace vantor
