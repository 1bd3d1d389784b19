/*
 * Checks palette colour adjustment at two levels: free functions that shift one colour or chosen
 * palette entries, and a session holding the state of the dialog around them. Session tests select
 * indices, choose a mode, move the sliders and then read result() or write it out with apply().
 * Slider amounts are measured from base(), and a new selection or mode first turns the current
 * result into that base, so the order of calls matters. initial() keeps the starting colours
 * through these steps.
 */
#include "editing/colour_adjust.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "containers/img_file.h"
#include "editing/colour_adjust_session.h"
#include "test_support/img_builder.h"

namespace vantor {
namespace {

// Amounts are hue in degrees, then saturation and value in hundredths: {0, 0, 30} takes value
// 200/255 = 0.78 past 1, so red ends at 255.
struct HsvCase {
    Argb colour;
    AdjustAmounts amounts;
    Argb expected;
};

// Expected values follow the conversions' truncations step by step: a colour with hue
// 19.6° comes back as hue 19 and its green drops from 100 to 95 even with all amounts 0.
TEST(AdjustHsv, ShiftsHueSaturationAndValueWithTheConversionsTruncations) {
    // For (200, 100, 50) saturation is (200 - 50) / 200 = 0.75. Adding 0.50 is held at 1, which
    // takes the lowest channel to 0 while the highest stays 200; taking 1 away leaves all channels
    // at that highest one.
    const HsvCase cases[] = {
        {Argb(255, 0, 0), {180, 0, 0}, Argb(0, 255, 255)},        // red turns cyan
        {Argb(255, 0, 0), {360, 0, 0}, Argb(255, 0, 0)},          // a full turn is no turn
        {Argb(255, 0, 0), {270, 0, 0}, Argb(119, 0, 255)},        // re-converted twice
        {Argb(200, 100, 50), {0, 0, 0}, Argb(200, 95, 50)},       // truncation drift
        {Argb(200, 100, 50), {90, 0, 0}, Argb(77, 200, 50)},      //
        {Argb(200, 100, 50), {0, -100, 0}, Argb(200, 200, 200)},  // grey
        {Argb(10, 200, 30), {0, -100, 0}, Argb(200, 200, 200)},   // grey at the colour's value
        {Argb(200, 100, 50), {0, 50, 0}, Argb(200, 60, 0)},       // saturation held at 1
        {Argb(200, 100, 50), {0, 0, -100}, Argb(0, 0, 0)},        // black
        {Argb(200, 100, 50), {0, 0, 30}, Argb(255, 121, 63)},     // value held at 1
        {Argb(0, 0, 0), {120, 100, 0}, Argb(0, 0, 0)},            // black has no hue
    };
    for (const HsvCase& c : cases) {
        // The int casts make the message show numbers, since an 8-bit channel would be streamed as
        // a character.
        EXPECT_EQ(adjustColour(c.colour, AdjustMode::kHsv, c.amounts), c.expected)
            << int(c.colour.red) << "," << int(c.colour.green) << "," << int(c.colour.blue)
            << " by " << c.amounts.first << "," << c.amounts.second << "," << c.amounts.third;
    }
}

TEST(AdjustHsv, KeepsAlphaAndWrapsHuesOutsideTheSliderRange) {
    EXPECT_EQ(adjustHsv(Argb(77, 255, 0, 0), 180, 0, 0), Argb(77, 0, 255, 255));
    // The colour under alpha 0 is still worked on: red goes to black.
    EXPECT_EQ(adjustHsv(Argb(0, 255, 0, 0), 0, 0, -100), Argb(0, 0, 0, 0));
    // -90 and 630 name the same hue as 270.
    EXPECT_EQ(adjustHsv(Argb(255, 0, 0), -90, 0, 0), Argb(119, 0, 255));
    EXPECT_EQ(adjustHsv(Argb(255, 0, 0), 630, 0, 0), Argb(119, 0, 255));
    // -900 is two and a half turns back and lands on 180, so adding a single turn of 360 would not
    // be enough.
    EXPECT_EQ(adjustHsv(Argb(255, 0, 0), -720 - 180, 0, 0), Argb(0, 255, 255));
}

TEST(AdjustRgb, AddsAndClampsEachChannelKeepingAlpha) {
    EXPECT_EQ(adjustRgb(Argb(10, 20, 30), 255, 255, 255), Argb(255, 255, 255));
    EXPECT_EQ(adjustRgb(Argb(10, 20, 30), -255, -255, -255), Argb(0, 0, 0));
    // Alpha stays 40; 10 + 5 = 15, 20 - 30 is held at 0, and 30 is unchanged.
    EXPECT_EQ(adjustRgb(Argb(40, 10, 20, 30), 5, -30, 0), Argb(40, 15, 0, 30));
    EXPECT_EQ(adjustColour(Argb(1, 2, 3), AdjustMode::kRgb, {1, 2, 3}), Argb(2, 4, 6));
}

TEST(AdjustColours, ChangesOnlySelectedIndicesOfTheResult) {
    const Palette base = {Argb(10, 20, 30), Argb(40, 50, 60), Argb(70, 80, 90)};
    Palette result = {Argb(1, 1, 1), Argb(2, 2, 2), Argb(3, 3, 3)};
    // The order of indices does not matter, and those outside the three colours are passed over; 3
    // is the first one past the end.
    const std::vector<std::int32_t> selected = {2, 0, -1, 3, 99};
    adjustColours(base, selected, AdjustMode::kRgb, {1, 1, 1}, result);
    // Index 1 keeps (2, 2, 2) from the result passed in instead of taking (40, 50, 60) from base.
    EXPECT_EQ(result, (Palette{Argb(11, 21, 31), Argb(2, 2, 2), Argb(71, 81, 91)}));
}

TEST(AdjustSliders, RangesAndFieldTextsFollowTheMode) {
    EXPECT_EQ(adjustSliderRange(AdjustMode::kHsv, 0), (SliderRange{0, 360, 30}));
    EXPECT_EQ(adjustSliderRange(AdjustMode::kHsv, 1), (SliderRange{-100, 100, 20}));
    EXPECT_EQ(adjustSliderRange(AdjustMode::kHsv, 2), (SliderRange{-100, 100, 20}));
    EXPECT_EQ(adjustSliderRange(AdjustMode::kRgb, 0), (SliderRange{-255, 255, 15}));
    // A field text is the channel's letter, a colon and the plain number, with no plus sign for
    // positive amounts.
    EXPECT_EQ(adjustFieldText(AdjustMode::kHsv, 0, 0), "H:0");
    EXPECT_EQ(adjustFieldText(AdjustMode::kHsv, 1, -40), "S:-40");
    EXPECT_EQ(adjustFieldText(AdjustMode::kRgb, 2, 255), "B:255");
}

// ---- The dialog's state ----

Palette numbered(std::size_t n) {
    Palette p;
    // Red carries the index, so a colour read back tells which entry it came from; beyond 256
    // entries the cast would wrap.
    for (std::size_t i = 0; i < n; ++i)
        p.emplace_back(static_cast<std::uint8_t>(i), 0, 0);
    return p;
}

TEST(ColourAdjustSession, AdjustmentsAccumulateAcrossSelectionsAndModes) {
    const Palette palette = {Argb(255, 0, 0), Argb(10, 20, 30), Argb(5, 5, 5)};
    ColourAdjustSession s(palette);
    const std::vector<std::int32_t> first = {0};
    s.select(first);
    s.moveSliders({180, 0, 0});
    EXPECT_EQ(s.result()[0], Argb(0, 255, 255));
    s.moveSliders({360, 0, 0});  // recomputed from base, not from the last result
    EXPECT_EQ(s.result()[0], Argb(255, 0, 0));
    s.moveSliders({180, 0, 0});

    const std::vector<std::int32_t> second = {1, 7};  // 7 lies outside the palette
    s.select(second);
    // Index 7 is dropped when the selection is made, so later steps work on valid indices.
    EXPECT_EQ(s.selection(), std::vector<std::int32_t>{1});
    // Colour 0 is no longer selected, yet its cyan has been taken into the base.
    EXPECT_EQ(s.base()[0], Argb(0, 255, 255));
    s.chooseMode(AdjustMode::kRgb);
    s.moveSliders({255, 255, 255});
    EXPECT_EQ(s.result(), (Palette{Argb(0, 255, 255), Argb(255, 255, 255), Argb(5, 5, 5)}));
    // Clamping at 255 loses nothing while the sliders move, because zero amounts give the base
    // colour back.
    s.moveSliders({0, 0, 0});
    EXPECT_EQ(s.result()[1], Argb(10, 20, 30));

    // Red becomes 10 - 10 = 0, and the mode change below fixes (0, 20, 30) as the new base.
    s.moveSliders({-10, 0, 0});
    s.chooseMode(AdjustMode::kHsv);
    EXPECT_EQ(s.base()[1], Argb(0, 20, 30));
    EXPECT_EQ(s.initial(), palette);
}

// Thirty colours are shown at once, so the first one shown can go up to size - 30: 0 for 30
// colours, 2 for 32.
TEST(ColourAdjustSession, ScrollsOnlyWhileMoreThanThirtyColoursRemain) {
    ColourAdjustSession small(numbered(30));
    small.scrollForward();
    EXPECT_EQ(small.firstShown(), 0u);

    ColourAdjustSession s(numbered(32));
    s.scrollBack();
    EXPECT_EQ(s.firstShown(), 0u);
    for (int i = 0; i < 5; ++i)
        s.scrollForward();
    EXPECT_EQ(s.firstShown(), 2u);
    s.scrollBack();
    EXPECT_EQ(s.firstShown(), 1u);
}

TEST(ColourAdjustSession, ApplyWritesEveryResultColourIntoThePalette) {
    ImgFile img;
    ASSERT_TRUE(loadImg(test::sampleV6Img().stream(), img));
    ColourAdjustSession s(img.palettes[1]);
    const std::vector<std::int32_t> both = {0, 1};
    s.select(both);
    s.chooseMode(AdjustMode::kRgb);
    s.moveSliders({100, 0, 0});
    EXPECT_EQ(img.palettes[1], test::kSampleV6Palettes[1]);  // nothing before apply

    ASSERT_TRUE(s.apply(img, 1));
    const Palette expected = {Argb(255, 100, 255, 0), Argb(64, 109, 9, 9)};
    EXPECT_EQ(img.palettes[1], expected);
    EXPECT_EQ(img.palettes[0], test::kSampleV6Palettes[0]);
    // A successful apply also makes the result the new base.
    EXPECT_EQ(s.base(), expected);
    ImgFile reloaded;  // the palette block was rewritten with the colours
    ByteStream bytes;
    serialize(img, bytes);
    ASSERT_TRUE(loadImg(bytes, reloaded));
    EXPECT_EQ(reloaded.palettes[1], expected);

    EXPECT_FALSE(s.apply(img, 2));  // no such colour scheme
    ImgFile v2;
    ASSERT_TRUE(createImg(v2, 2));
    EXPECT_FALSE(s.apply(v2, 0));
}

TEST(ColourAdjustSession, PreviewShowsInitialBaseAndResultBandsWithMarkers) {
    Palette palette = numbered(32);
    palette[1] = Argb(0, 200, 0, 0);  // transparent: the background shows through
    palette[2] = Argb(10, 20, 30);
    ColourAdjustSession s(palette);
    const std::vector<std::int32_t> two = {2};
    s.select(two);
    s.chooseMode(AdjustMode::kRgb);
    s.moveSliders({100, 0, 0});
    // Selecting the same colour again moves (110, 20, 30) into the base, so the three bands
    // differ: red 10, 110 and 210.
    s.select(two);
    s.moveSliders({100, 0, 0});
    s.scrollForward();  // colour 1 is first shown

    const PixelMatrix strip = s.preview();
    // Thirty columns of 15 pixels; colour k starts at pixel (k - 1) * 15 here, so colour 2 covers
    // pixels 15 to 29.
    ASSERT_EQ(strip.width(), 450u);
    ASSERT_EQ(strip.height(), 30u);
    EXPECT_EQ(strip.at(15, 0), Argb(51, 51, 51));
    // Colour 2 in the second column: initial, base, result bands.
    EXPECT_EQ(strip.at(5, 15), Argb(10, 20, 30));
    EXPECT_EQ(strip.at(15, 29), Argb(110, 20, 30));
    EXPECT_EQ(strip.at(25, 20), Argb(210, 20, 30));
    // Down pixel column 16 the marker runs black, white, white, black at the top edge and again at
    // the bottom edge.
    for (std::uint32_t row : {0u, 3u, 26u, 29u})
        EXPECT_EQ(strip.at(row, 16), Argb(0, 0, 0)) << row;
    for (std::uint32_t row : {1u, 2u, 27u, 28u})
        EXPECT_EQ(strip.at(row, 16), Argb(255, 255, 255)) << row;
    EXPECT_EQ(strip.at(0, 30), Argb(3, 0, 0));  // unselected: no marker
    // 30 columns from colour 1: colour 30 fills the last one, colour 31 is not shown.
    EXPECT_EQ(strip.at(5, 449), Argb(30, 0, 0));

    ColourAdjustSession few(numbered(2));
    // Two colours fill pixels 0 to 29; pixel 40 lies in a column without a colour and shows the
    // background.
    EXPECT_EQ(few.preview().at(5, 40), Argb(51, 51, 51));
}

}  // namespace
}  // namespace vantor
