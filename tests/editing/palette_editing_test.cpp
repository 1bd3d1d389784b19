#include "editing/palette_editing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "codecs/palette_files.h"
#include "containers/img_editing.h"
#include "editing/palette_editing_files.h"
#include "editing/palette_editing_table.h"
#include "pixels/blend_mode.h"
#include "test_support/img_builder.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;
using Bytes = std::vector<std::uint8_t>;

// Uses EXPECT_TRUE because the ASSERT macros of GoogleTest return without a value and so compile
// only in functions returning void. A failed load is therefore recorded while the test carries on
// with whatever loadImg left in img.
ImgFile loaded(const test::ImgBuilder& b) {
    ImgFile img;
    EXPECT_TRUE(loadImg(b.stream(), img));
    return img;
}

// Gives the complete serialized image, so comparing two results catches a change anywhere in it,
// not just in the palettes. The bytes are copied out because the stream is local to this function.
Bytes serialized(const ImgFile& img) {
    ByteStream s;
    serialize(img, s);
    return {s.bytes().begin(), s.bytes().end()};
}

// The palettes as the IMG's bytes hold them, read back by the loader.
std::vector<Palette> reloadedPalettes(const ImgFile& img) {
    // Going through serialize and loadImg means an edit passes only if it reaches the written
    // data. Looking at img.palettes alone would accept an edit that changed the in-memory list and
    // nothing else.
    ImgFile again;
    EXPECT_TRUE(loadImg(ByteStream::fromBytes(serialized(img)), again));
    return again.palettes;
}

// Builds n opaque greys. The grey value is the low byte of the index, so it repeats after 256
// entries: in greys(300), entry 256 is 0 again and entry 299 is 43. Longer palettes are then told
// apart by their length.
Palette greys(std::size_t n) {
    Palette p;
    for (std::size_t i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        p.emplace_back(255, v, v, v);
    }
    return p;
}

// ASSERT_TRUE may be used here because the function returns void. It leaves this helper only; the
// calling test goes on with the failure recorded.
void writeBytes(const std::string& path, const Bytes& bytes) {
    ASSERT_TRUE(ByteStream::fromBytes(bytes).saveToFile(path));
}

// ---- Which palette, fields and the insert/replace dialog ----

TEST(CurrentPalette, AddressesPalettesAsThePaletteOperationsDo) {
    // No selected row (-1) stands for palette 0, while a real row passes through as it is.
    EXPECT_EQ(currentPaletteRow(-1), 0);
    EXPECT_EQ(currentPaletteRow(2), 2);
    const ImgFile v4 = loaded(test::sampleV4Img());
    // The version 4 image answers row 5 with its single palette, since the row is ignored there.
    // The version 6 image below uses the row as an index, so both 2 and -1 lie outside its two
    // schemes and give null.
    ASSERT_NE(currentPalette(v4, 5), nullptr);
    EXPECT_EQ(*currentPalette(v4, 5), test::kSampleV4Palette);
    const ImgFile v6 = loaded(test::sampleV6Img());
    EXPECT_EQ(*currentPalette(v6, 1), test::kSampleV6Palettes[1]);
    EXPECT_EQ(currentPalette(v6, 2), nullptr);
    EXPECT_EQ(currentPalette(v6, -1), nullptr);
    EXPECT_EQ(currentPalette(loaded(test::sampleV2Img()), 0), nullptr);
}

// The table covers where reading stops and what happens at the limits. A second sign or a blank
// after the sign ends the number before any digit, which gives 0. Leading zeros stay decimal, so
// "0077" is 77, and values too large for 32 bits stop at the nearest limit instead of wrapping.
TEST(ReadEditNumber, ReadsLeadingBlanksOneSignAndDigitsUpToTheFirstOther) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"42", 42},
        {"  \t42", 42},
        {"-1", -1},
        {"+7x", 7},
        {"123,45", 123},
        {"3 4", 3},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"--5", 0},
        {"- 5", 0},
        {"0077", 77},
        {"2147483647", kMax},
        {"99999999999", kMax},
        {"-2147483648", kMin},
        {"-99999999999999999999", kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readEditNumber(c.text), c.value) << '"' << c.text << '"';
}

// The number is read first and then reduced to its low byte: 300 - 256 = 44, and -1 becomes 255.
// Text without a number reads as 0. In the combined case 1300 - 5 * 256 = 20 becomes the alpha,
// and the ",20" after it is never read.
TEST(ColourFields, KeepTheLowEightBits) {
    EXPECT_EQ(colourFieldByte("300"), 44);
    EXPECT_EQ(colourFieldByte("-1"), 255);
    EXPECT_EQ(colourFieldByte("256"), 0);
    EXPECT_EQ(colourFieldByte("junk"), 0);
    // After a screen pick the alpha field holds "x,y": the x coordinate is read.
    EXPECT_EQ(colourFromFields("1300,20", "-1", "12", " 7"), Argb(20, 255, 12, 7));
}

// The strict variant reads text the same way, so blanks, a plus sign, trailing letters and an
// empty field are all accepted, but a value outside 0 to 255 refuses the whole colour instead of
// wrapping.
TEST(ColourFields, InRangeOrRefused) {
    EXPECT_EQ(colourFromFieldsInRange(" 0", "+255", "12x", ""), Argb(0, 255, 12, 0));
    // Each bad text is tried in the first and in the last field, so a check covering just one end
    // would be noticed. "99999999999" is held at the 32-bit maximum when read and is still out of
    // range.
    for (const char* bad : {"256", "-1", "300", "99999999999"}) {
        EXPECT_EQ(colourFromFieldsInRange(bad, "0", "0", "0"), std::nullopt) << bad;
        EXPECT_EQ(colourFromFieldsInRange("0", "0", "0", bad), std::nullopt) << bad;
    }
}

// All cases use a list of five colours. "After" is the selection plus one, so with nothing
// selected (-1) it gives 0, the front of the list, whereas "before" passes the -1 on. The list end
// is the colour count, 5, and no checked button gives 0 whatever is selected.
TEST(ColourPosition, FollowsTheCheckedButton) {
    const struct {
        ColourPosition choice;
        std::int32_t selected;
        std::int32_t position;
    } cases[] = {
        {ColourPosition::kBeforeCurrent, 2, 2},   {ColourPosition::kAfterCurrent, 2, 3},
        {ColourPosition::kListEnd, 1, 5},         {ColourPosition::kNone, 3, 0},
        {ColourPosition::kBeforeCurrent, -1, -1}, {ColourPosition::kAfterCurrent, -1, 0},
        {ColourPosition::kListEnd, -1, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colourPosition(c.choice, c.selected, 5), c.position)
            << static_cast<int>(c.choice) << " with " << c.selected;
    }
}

// Follows the position into the palette. An insert at -1 or at the colour count appends, and an
// insert at 0 puts the new colour first; that is why "after" with nothing selected prepends while
// "before" with nothing selected appends.
TEST(ConfirmColourDialog, InsertsOrReplacesAtThePosition) {
    const Argb x(44, 255, 0, 1);
    const Palette& p = test::kSampleV4Palette;  // three colours
    const struct {
        ColourDialogMode mode;
        ColourPosition choice;
        std::int32_t selected;
        Palette expected;
    } cases[] = {
        // After the last colour, at the list end (whatever is selected), or before "no
        // colour" (-1): appended.
        {ColourDialogMode::kInsert, ColourPosition::kAfterCurrent, 2, {p[0], p[1], p[2], x}},
        {ColourDialogMode::kInsert, ColourPosition::kListEnd, 0, {p[0], p[1], p[2], x}},
        {ColourDialogMode::kInsert, ColourPosition::kBeforeCurrent, -1, {p[0], p[1], p[2], x}},
        {ColourDialogMode::kInsert, ColourPosition::kBeforeCurrent, 1, {p[0], x, p[1], p[2]}},
        {ColourDialogMode::kInsert, ColourPosition::kAfterCurrent, -1, {x, p[0], p[1], p[2]}},
        {ColourDialogMode::kInsert, ColourPosition::kNone, 2, {x, p[0], p[1], p[2]}},
        {ColourDialogMode::kReplace, ColourPosition::kBeforeCurrent, 1, {p[0], x, p[2]}},
    };
    for (const auto& c : cases) {
        // A fresh image for each case keeps the expected palettes independent of the cases before
        // it.
        ImgFile img = loaded(test::sampleV4Img());
        EXPECT_TRUE(confirmColourDialog(img, 0, c.mode, c.choice, c.selected, x));
        EXPECT_EQ(reloadedPalettes(img), std::vector<Palette>{c.expected})
            << static_cast<int>(c.mode) << "/" << static_cast<int>(c.choice) << "/" << c.selected;
    }
}

TEST(ConfirmColourDialog, RefusesWithoutChangingTheImg) {
    const Argb x(1, 2, 3);
    ImgFile v4 = loaded(test::sampleV4Img());
    const Bytes before = serialized(v4);
    // After colour 2 is position 3, which equals the colour count. Inserting there would append,
    // but there is no colour to replace, so only replace mode refuses it.
    EXPECT_FALSE(confirmColourDialog(v4, 0, ColourDialogMode::kReplace,
                                     ColourPosition::kAfterCurrent, 2, x));  // past the end
    // Here the position is 3 + 1 = 4, one beyond the append position, so the insert is refused as
    // well.
    EXPECT_FALSE(
        confirmColourDialog(v4, 0, ColourDialogMode::kInsert, ColourPosition::kAfterCurrent, 3, x));
    EXPECT_EQ(serialized(v4), before);

    // A 257th colour: indexed pixels could not address it.
    ImgFile full = loaded(test::ImgBuilder(4).palette(greys(256)));
    // 256 colours count as full because an 8-bit index reaches 0 to 255.
    EXPECT_TRUE(paletteFull(full, 0));
    EXPECT_FALSE(paletteFull(v4, 0));
    const Bytes fullBefore = serialized(full);
    EXPECT_FALSE(
        confirmColourDialog(full, 0, ColourDialogMode::kInsert, ColourPosition::kListEnd, 0, x));
    EXPECT_EQ(serialized(full), fullBefore);
    // Replacing still works on a full palette, since the count stays at 256; position 255 is its
    // last colour.
    EXPECT_TRUE(confirmColourDialog(full, 0, ColourDialogMode::kReplace,
                                    ColourPosition::kBeforeCurrent, 255, x));

    ImgFile v6 = loaded(test::sampleV6Img());
    // Row 2 is past the two schemes of this image, and the version 2 image below has no palette at
    // all, so neither has a target for the insert.
    EXPECT_FALSE(
        confirmColourDialog(v6, 2, ColourDialogMode::kInsert, ColourPosition::kListEnd, 0, x));
    ImgFile v2 = loaded(test::sampleV2Img());
    EXPECT_FALSE(
        confirmColourDialog(v2, 0, ColourDialogMode::kInsert, ColourPosition::kListEnd, 0, x));
}

// PixelMatrix::at takes the row first and the column second, so (119, 179) is the bottom right
// pixel of the 180 by 120 preview. Without a current colour the new one reaches that corner.
TEST(ColourDialogPreview, ShowsTheFieldsColourAndInReplaceModeTheCurrentOne) {
    const PixelMatrix insert = colourDialogPreview(Argb(0, 10, 20, 30), std::nullopt);
    ASSERT_EQ(insert.width(), 180u);
    ASSERT_EQ(insert.height(), 120u);
    EXPECT_EQ(insert.at(119, 179), Argb(10, 20, 30));  // alpha is not shown
    const PixelMatrix replace = colourDialogPreview(Argb(10, 20, 30), Argb(5, 1, 2, 3));
    // In replace mode the preview is split at half its width: column 89 still shows the new colour
    // and column 90 already shows the current one, again with the alpha left out.
    EXPECT_EQ(replace.at(60, 89), Argb(10, 20, 30));
    EXPECT_EQ(replace.at(60, 90), Argb(1, 2, 3));
}

// ---- Colour table arithmetic ----

TEST(ProportionalStep, MovesThePercentageOfTheRemainingDistance) {
    // A positive percentage moves towards 255 and a negative one towards 0. The step, not the
    // result, loses its fraction: 100 at 50 moves 155 * 0.5 = 77.5, cut to 77, giving 177, and 255
    // at -1 moves 2.55, cut to 2, giving 253. Percentages beyond 100 stop at the ends of the byte
    // range.
    const struct {
        std::uint8_t x;
        std::int32_t p;
        std::uint8_t expected;
    } cases[] = {
        {100, 50, 177}, {100, -50, 50}, {100, 0, 100},  {100, 100, 255},
        {100, -100, 0}, {0, 50, 127},   {255, -1, 253}, {254, 1, 254},
        {1, -99, 1},    {10, 300, 255}, {10, -300, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(proportionalStep(c.x, c.p), c.expected) << int(c.x) << " at " << c.p;
    }
}

TEST(ColorTableAdjust, EachModeChangesItsChannels) {
    const Argb c(128, 100, 100, 200);
    EXPECT_EQ(colorTableAdjust(c, ColorTableMode::kRgb, 50, -50, 0), Argb(128, 177, 50, 200));
    // In alpha mode only the middle value counts. The outer -100 and 100 leave the colour channels
    // alone, while the middle 100 takes alpha from 128 to 255.
    EXPECT_EQ(colorTableAdjust(c, ColorTableMode::kAlpha, -100, 100, 100),
              Argb(255, 100, 100, 200));
    EXPECT_EQ(colorTableAdjust(c, ColorTableMode::kAlpha, 0, -100, 0), Argb(0, 100, 100, 200));
    EXPECT_EQ(colorTableAdjust(c, ColorTableMode::kAlpha, 0, 50, 0), Argb(191, 100, 100, 200));

    // Hue turns by 1.8 degrees per step, so 100 is half a circle. Saturation and value use the
    // proportional rule: brown has saturation 1 - 50/200 = 0.75, a step of 50 raises it to 0.875,
    // and the lowest channel drops to 200 * 0.125 = 25. Alpha stays 77 in every case.
    const Argb brown(77, 200, 100, 50);
    const struct {
        std::int32_t a, b, c;
        Argb expected;
    } hsv[] = {
        {100, 0, 0, Argb(77, 50, 152, 200)},    // 180°
        {-100, 0, 0, Argb(77, 50, 152, 200)},   // -180°: the same colours
        {0, -100, 0, Argb(77, 200, 200, 200)},  // grey
        {0, 50, 0, Argb(77, 200, 74, 25)},      // half the way to saturation 1
        {0, 0, -100, Argb(77, 0, 0, 0)},       {0, 0, 50, Argb(77, 227, 108, 56)},
        {0, 0, 100, Argb(77, 255, 121, 63)},   {50, -50, 20, Argb(77, 146, 211, 131)},
    };
    for (const auto& h : hsv) {
        EXPECT_EQ(colorTableAdjust(brown, ColorTableMode::kHsv, h.a, h.b, h.c), h.expected)
            << h.a << "," << h.b << "," << h.c;
    }
    EXPECT_EQ(colorTableAdjust(Argb(255, 0, 0), ColorTableMode::kHsv, 100, 0, 0),
              Argb(0, 255, 255));
}

TEST(ColorTableTexts, NameModesAndSliders) {
    EXPECT_EQ(colorTableModeName(ColorTableMode::kHsv), "HSV调节");
    EXPECT_EQ(colorTableModeName(ColorTableMode::kRgb), "RGB调节");
    EXPECT_EQ(colorTableModeName(ColorTableMode::kAlpha), "透明度调节");
    const ColorTableSliders rgb = colorTableSliders(ColorTableMode::kRgb);
    EXPECT_EQ(rgb.titles[0], "R");
    EXPECT_EQ(rgb.titles[2], "B");
    EXPECT_TRUE(rgb.outerEnabled);
    // Alpha mode disables the two outer sliders, in step with colorTableAdjust, which ignores
    // their values in this mode.
    const ColorTableSliders alpha = colorTableSliders(ColorTableMode::kAlpha);
    EXPECT_EQ(alpha.titles[0], "");
    EXPECT_EQ(alpha.titles[1], "α");
    EXPECT_FALSE(alpha.outerEnabled);
    EXPECT_EQ(colorTableSliders(ColorTableMode::kHsv).titles[1], "S");
}

// ---- Colour table grid ----

TEST(ColorTableCellAt, FindsColourAddAndEmptyCells) {
    using K = ColorTableCell;
    // The grid has 16 cells of 20 pixels per row, so the point (45, 25) is column 2 of row 1, cell
    // 16 + 2 = 18. That cell is a colour when the palette has 20, the add cell when it has exactly
    // 18, and empty when it has 17. Points outside the 320 by 320 area give the default cell.
    const struct {
        std::int32_t x, y;
        std::size_t size;
        ColorTableCell expected;
    } cases[] = {
        {0, 0, 3, {K::kColour, 0}},
        {59, 19, 3, {K::kColour, 2}},
        {60, 19, 3, {K::kAddColour, 3}},
        {45, 25, 20, {K::kColour, 18}},
        {45, 25, 18, {K::kAddColour, 18}},
        {45, 25, 17, {K::kNone, 18}},
        {319, 319, 256, {K::kColour, 255}},
        {319, 319, 255, {K::kAddColour, 255}},
        {-1, 0, 3, {}},
        {0, 320, 3, {}},
        {320, 5, 3, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colorTableCellAt(c.x, c.y, c.size), c.expected)
            << c.x << "," << c.y << " of " << c.size;
    }
    // A full palette leaves no add-colour cell anywhere.
    for (std::int32_t y = 0; y < 320; y += 7) {
        // A step of 7 pixels is smaller than a 20-pixel cell, so the two loops touch all 256
        // cells.
        for (std::int32_t x = 0; x < 320; x += 7)
            EXPECT_NE(colorTableCellAt(x, y, 256).kind, K::kAddColour);
    }
}

// Coordinates are row first, then column. The cells checked lie in the top row: cell 1 starts at
// column 20, cell 2 at 40, cell 3 at 60 and cell 4 at 80.
TEST(DrawColorTable, DrawsCellsOverTheCheckPatternWithFramesAndTheAddCell) {
    const Palette palette = {Argb(10, 20, 30), Argb(0, 0, 0, 0), Argb(128, 255, 0, 0)};
    ColorTableSelection selected{};
    selected[0] = true;
    const PixelMatrix grid = drawColorTable(palette, selected);
    ASSERT_EQ(grid.width(), 320u);
    ASSERT_EQ(grid.height(), 320u);
    const Argb black(0, 0, 0), white(255, 255, 255), grey(127, 127, 127);

    // Cell 0, selected: black border, white then black frame, then the colour.
    EXPECT_EQ(grid.at(0, 0), black);
    // The rings count inwards from the cell edge: 0 is the border, 1 the white frame, 2 the black
    // frame. On the far side the black frame is therefore at 19 - 2 = 17.
    EXPECT_EQ(grid.at(1, 10), white);
    EXPECT_EQ(grid.at(10, 2), black);
    EXPECT_EQ(grid.at(17, 10), black);
    EXPECT_EQ(grid.at(10, 10), Argb(10, 20, 30));
    // Cell 1, transparent: the check pattern (square (0, 0) grey, (0, 1) white).
    EXPECT_EQ(grid.at(0, 25), black);
    EXPECT_EQ(grid.at(19, 30), black);
    // The sample points are 5 pixels apart and fall into neighbouring squares, so the pattern
    // alternates along the row and again down the column.
    EXPECT_EQ(grid.at(2, 22), grey);
    EXPECT_EQ(grid.at(2, 27), white);
    EXPECT_EQ(grid.at(7, 27), grey);
    EXPECT_EQ(grid.at(1, 21), grey);  // unselected: no frame
    // Cell 2, half-transparent red over grey and over white.
    EXPECT_EQ(grid.at(2, 42), blendPixel(Argb(128, 255, 0, 0), grey, kBlendNormal));
    EXPECT_EQ(grid.at(2, 47), blendPixel(Argb(128, 255, 0, 0), white, kBlendNormal));
    // Cell 3 adds a colour; cell 4 and later are empty.
    EXPECT_EQ(grid.at(2, 62), Argb(255, 102, 255));
    EXPECT_EQ(grid.at(10, 70), Argb(255, 255, 153));
    EXPECT_EQ(grid.at(0, 65), black);
    EXPECT_EQ(grid.at(10, 90), white);
    EXPECT_EQ(grid.at(319, 319), black);
    EXPECT_EQ(grid.at(310, 310), white);
}

// ---- Colour table state ----

TEST(ColorTable, SlidersRecomputeSelectedColoursFromTheSnapshot) {
    ImgFile img = loaded(test::sampleV6Img());
    ColorTable table;
    // Opening has to come first, as it takes the snapshot and sets the palette that the later
    // calls change.
    table.open(img, 1);  // (255, 0, 255, 0) and (64, 9, 9, 9)
    table.setMode(img, ColorTableMode::kRgb);
    table.toggle(1);
    table.toggle(5);  // not a colour: ignored
    EXPECT_TRUE(table.isSelected(1));
    EXPECT_FALSE(table.isSelected(5));

    // Only colour 1 is marked. Its channels are all 9: red gains 246 * 0.5 = 123 and becomes 132,
    // green stays, and blue falls to 0. Alpha is untouched in this mode.
    ASSERT_TRUE(table.applySliders(img, 50, 0, -100));
    EXPECT_EQ(img.palettes[1][1], Argb(64, 132, 9, 0));
    // Releasing again starts over from the snapshot rather than from the last result.
    ASSERT_TRUE(table.applySliders(img, 0, 0, 0));
    EXPECT_EQ(img.palettes[1][1], Argb(64, 9, 9, 9));
    EXPECT_EQ(img.palettes[1][0], Argb(255, 0, 255, 0));

    // A mode change takes a new snapshot, so the alpha step builds on the red step.
    ASSERT_TRUE(table.applySliders(img, 100, 0, 0));
    table.setMode(img, ColorTableMode::kAlpha);
    // The red of 255 survives because the mode change put it into the snapshot. Had the old
    // snapshot been kept, this step would have brought back red 9.
    ASSERT_TRUE(table.applySliders(img, 0, 100, 0));
    EXPECT_EQ(reloadedPalettes(img)[1], (Palette{Argb(255, 0, 255, 0), Argb(255, 255, 9, 9)}));
    EXPECT_EQ(reloadedPalettes(img)[0], test::kSampleV6Palettes[0]);
}

TEST(ColorTable, PreviewIsWhatTheReleaseWritesAndLeavesTheImgAlone) {
    ImgFile img = loaded(test::sampleV4Img());
    ColorTable table;
    table.open(img, 0);
    table.toggle(0);
    table.toggle(2);
    const Bytes before = serialized(img);
    // A palette that moved on since the snapshot: unselected colours show as they are now,
    // and a colour past the snapshot is never adjusted.
    Palette now = img.palettes[0];
    now[1] = Argb(1, 2, 3, 4);
    now.emplace_back(255, 200, 0, 0);
    // No mode is set in this test, so preview and release share the one the table starts with. The
    // preview runs first because the release overwrites the palette it is compared with.
    const Palette shown = table.preview(now, 100, -40, 30);
    EXPECT_EQ(serialized(img), before);
    ASSERT_TRUE(table.applySliders(img, 100, -40, 30));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], img.palettes[0][0]);
    EXPECT_EQ(shown[2], img.palettes[0][2]);
    EXPECT_EQ(shown[1], now[1]);
    EXPECT_EQ(shown[3], now[3]);
}

TEST(ColorTable, SelectionCommandsCoverThePaletteColours) {
    ImgFile img = loaded(test::sampleV4Img());
    ColorTable table;
    table.open(img, currentPaletteRow(-1));
    // Marking colour 0 before inverting leaves exactly 1 and 2 marked. Index 3 stays unmarked, as
    // inverting and selecting all stop at the three colours of the palette.
    table.toggle(0);
    table.invertSelection();
    EXPECT_FALSE(table.isSelected(0));
    EXPECT_TRUE(table.isSelected(1));
    EXPECT_TRUE(table.isSelected(2));
    EXPECT_FALSE(table.isSelected(3));
    table.clearSelection();
    EXPECT_EQ(table.selection(), ColorTableSelection{});
    table.selectAll();
    EXPECT_TRUE(table.isSelected(2));
    EXPECT_FALSE(table.isSelected(3));
    table.open(img, 0);  // reopening clears the marks
    EXPECT_EQ(table.selection(), ColorTableSelection{});

    table.selectAll();
    // Lowering alpha by 100 percent brings any value to 0, so a colour that selectAll missed would
    // show up here unless it was already transparent.
    table.setMode(img, ColorTableMode::kAlpha);
    ASSERT_TRUE(table.applySliders(img, 0, -100, 0));
    for (const Argb c : img.palettes[0])
        EXPECT_EQ(c.alpha, 0);
}

TEST(ColorTable, AddedAndReplacedColoursJoinTheSnapshot) {
    ImgFile img = loaded(test::sampleV4Img());
    ColorTable table;
    table.open(img, 0);
    table.setMode(img, ColorTableMode::kRgb);
    // Adding and replacing treat alpha differently: a new colour is forced to 255, while a
    // replacement keeps the alpha of the colour it takes over.
    ASSERT_TRUE(table.appendColour(img, Argb(9, 100, 20, 30)));  // alpha 255 whatever chosen
    EXPECT_EQ(img.palettes[0].back(), Argb(255, 100, 20, 30));
    ASSERT_TRUE(table.replaceColour(img, 2, Argb(1, 100, 100, 100)));  // alpha 128 kept
    EXPECT_EQ(img.palettes[0][2], Argb(128, 100, 100, 100));
    EXPECT_EQ(table.snapshot(), img.palettes[0]);

    // Both marked colours have red 100 in the snapshot and rise to 177. If the snapshot had missed
    // either edit, the sliders would work from an outdated colour or skip the new one.
    table.toggle(3);
    table.toggle(2);
    ASSERT_TRUE(table.applySliders(img, 50, 0, 0));
    EXPECT_EQ(img.palettes[0][3], Argb(255, 177, 20, 30));
    EXPECT_EQ(img.palettes[0][2], Argb(128, 177, 100, 100));
    // The palette now has four colours, so index 4 is one past the end.
    EXPECT_FALSE(table.replaceColour(img, 4, Argb(1, 2, 3)));

    ImgFile full = loaded(test::ImgBuilder(4).palette(greys(256)));
    // The same table is reopened on other images, which replaces its snapshot. On the version 2
    // image the snapshot ends up empty and there is nowhere to append.
    table.open(full, 0);
    EXPECT_FALSE(table.appendColour(full, Argb(1, 2, 3)));
    EXPECT_EQ(full.palettes[0].size(), 256u);
    ImgFile v2 = loaded(test::sampleV2Img());
    table.open(v2, 0);
    EXPECT_TRUE(table.snapshot().empty());
    EXPECT_FALSE(table.appendColour(v2, Argb(1, 2, 3)));
}

// ---- Import and export ----

TEST(PaletteFiles, ExportAndImportRoundTrip) {
    TempDir dir;
    // Nothing in this test creates these nested folders, so the export has to do it. The folder
    // already ends in a slash, and the returned path must not get a second one.
    const std::string folder = dir.path() + "/out/(IMG)a.img/";
    const ImgFile v6 = loaded(test::sampleV6Img());
    std::string path;
    ASSERT_EQ(exportPaletteFile(v6, 1, PaletteFileKind::kCid, folder, path),
              PaletteExportResult::kOk);
    EXPECT_EQ(path, folder + "Palette1.CID");
    ASSERT_EQ(exportPaletteFile(v6, 1, PaletteFileKind::kAct, folder, path),
              PaletteExportResult::kOk);
    EXPECT_EQ(path, folder + "Palette1.ACT");

    // Import into a palette of three colours: .cid keeps alpha, .act makes colours opaque (none
    // has alpha 0 here, so none comes back emptied).
    ImgFile img = loaded(test::sampleV4Img());
    ASSERT_EQ(importPaletteFile(img, 0, PaletteFileKind::kCid, folder + "Palette1.CID"),
              PaletteImportResult::kOk);
    EXPECT_EQ(reloadedPalettes(img), std::vector<Palette>{test::kSampleV6Palettes[1]});
    // The second colour went out with alpha 64 and returns with 255, because this format stores no
    // alpha.
    ASSERT_EQ(importPaletteFile(img, 0, PaletteFileKind::kAct, folder + "Palette1.ACT"),
              PaletteImportResult::kOk);
    EXPECT_EQ(reloadedPalettes(img),
              (std::vector<Palette>{{Argb(255, 0, 255, 0), Argb(255, 9, 9, 9)}}));

    // Growing a palette, and into a colour scheme of a version-6 IMG.
    const Palette many = greys(256);
    ASSERT_TRUE(writeCid(many, dir.file("many.cid")));
    ASSERT_EQ(importPaletteFile(img, 0, PaletteFileKind::kCid, dir.file("many.cid")),
              PaletteImportResult::kOk);
    EXPECT_EQ(reloadedPalettes(img), std::vector<Palette>{many});
    ImgFile scheme = loaded(test::sampleV6Img());
    // Scheme 1 of the other image is loaded over scheme 0 here, so both schemes end up equal. This
    // shows that the row picks the target and that the other scheme is kept.
    ASSERT_EQ(importPaletteFile(scheme, 0, PaletteFileKind::kCid, folder + "Palette1.CID"),
              PaletteImportResult::kOk);
    EXPECT_EQ(reloadedPalettes(scheme),
              (std::vector<Palette>{test::kSampleV6Palettes[1], test::kSampleV6Palettes[1]}));

    // An empty .cid empties the palette.
    ASSERT_TRUE(writeCid({}, dir.file("empty.cid")));
    ASSERT_EQ(importPaletteFile(img, 0, PaletteFileKind::kCid, dir.file("empty.cid")),
              PaletteImportResult::kOk);
    EXPECT_EQ(reloadedPalettes(img), std::vector<Palette>{Palette{}});
}

TEST(PaletteFiles, ImportTakesEveryColourOfTheFile) {
    // A palette may hold more colours than indexed pixels can address.
    TempDir dir;
    ASSERT_TRUE(writeCid(greys(300), dir.file("300.cid")));
    ImgFile img = loaded(test::sampleV4Img());
    // Without a limit argument the import accepts 300 colours, although the dialog refuses to
    // insert a 257th.
    ASSERT_EQ(importPaletteFile(img, 0, PaletteFileKind::kCid, dir.file("300.cid")),
              PaletteImportResult::kOk);
    EXPECT_EQ(reloadedPalettes(img), std::vector<Palette>{greys(300)});
}

TEST(PaletteFiles, ImportCanBeHeldToAColourLimit) {
    TempDir dir;
    ASSERT_TRUE(writeCid(greys(257), dir.file("257.cid")));
    ASSERT_TRUE(writeCid(greys(256), dir.file("256.cid")));
    ImgFile img = loaded(test::sampleV4Img());
    const Bytes before = serialized(img);
    // The limit is inclusive: 257 colours are refused before anything changes, and exactly 256 are
    // accepted.
    EXPECT_EQ(importPaletteFile(img, 0, PaletteFileKind::kCid, dir.file("257.cid"), 256),
              PaletteImportResult::kTooManyColours);
    EXPECT_EQ(serialized(img), before);
    EXPECT_EQ(importPaletteFile(img, 0, PaletteFileKind::kCid, dir.file("256.cid"), 256),
              PaletteImportResult::kOk);
}

TEST(PaletteFiles, ExtractionWritesIntoTheImgFolderAndFollowsNoLink) {
    if (!test::canMakeSymlinks()) GTEST_SKIP() << "no symbolic links for this user";
    TempDir dir;
    const ExtractionPlace place{dir.file("out"), "/a/x.npk", "sprite/b.img"};
    const std::string folder = dir.file("out") + "/(NPK)x.npk/(IMG)b.img/";
    const ImgFile v6 = loaded(test::sampleV6Img());
    std::string path;
    ASSERT_TRUE(extractPaletteFile(v6, 1, PaletteFileKind::kAct, place, path));
    EXPECT_EQ(path, folder + "Palette1.ACT");
    Palette read;
    ASSERT_TRUE(readAct(path, read));
    EXPECT_EQ(read, (Palette{Argb(255, 0, 255, 0), Argb(255, 9, 9, 9)}));
    ASSERT_TRUE(extractAllPaletteFiles(v6, place));
    for (std::size_t k = 0; k < 2; ++k) {
        ASSERT_EQ(readCid(folder + "Palette" + std::to_string(k) + ".CID", read),
                  PaletteFileStatus::kOk);
        EXPECT_EQ(read, test::kSampleV6Palettes[k]);
    }
    EXPECT_EQ(extractPaletteFile(v6, 2, PaletteFileKind::kCid, place, path).reason,
              SkipReason::kInvalidIndex);
    EXPECT_EQ(extractAllPaletteFiles(loaded(test::sampleV2Img()), place).reason,
              SkipReason::kInvalidIndex);

    // A link standing for the NPK folder is not written through.
    const ExtractionPlace linked{dir.file("out"), "/a/y.npk", "b.img"};
    std::filesystem::create_directory(dir.file("elsewhere"));
    std::filesystem::create_directory_symlink(dir.file("elsewhere"),
                                              dir.file("out") + "/(NPK)y.npk");
    const ExtractionResult refused = extractPaletteFile(v6, 0, PaletteFileKind::kCid, linked, path);
    EXPECT_EQ(refused.reason, SkipReason::kWrite);
    EXPECT_EQ(refused.write.problem, WriteProblem::kLinkInTree);
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("elsewhere")));
    EXPECT_EQ(extractAllPaletteFiles(v6, linked).reason, SkipReason::kWrite);
}

TEST(PaletteFiles, ImportRefusalsLeaveTheImgUnchanged) {
    TempDir dir;
    Bytes badMagic = {'V', 'a', 'X', 'o', 'l', 'o', 'u', 'r', 1, 0, 0, 0, 255, 1, 2, 3};
    writeBytes(dir.file("bad.cid"), badMagic);
    // 767 bytes is one fewer than 256 colours of three bytes each need.
    writeBytes(dir.file("short.act"), Bytes(767, 0));
    const ByteStream act300 = encodeAct(greys(300));  // count 300 cannot be read
    writeBytes(dir.file("300.act"), Bytes(act300.bytes().begin(), act300.bytes().end()));
    ASSERT_TRUE(writeAct(greys(4), dir.file("ok.act")));

    // A missing file is told apart from a malformed one only for the .cid kind; for .act both give
    // kNotRecognised.
    const struct {
        PaletteFileKind kind;
        std::string file;
        PaletteImportResult result;
    } cases[] = {
        {PaletteFileKind::kCid, "missing.cid", PaletteImportResult::kUnreadable},
        {PaletteFileKind::kCid, "bad.cid", PaletteImportResult::kNotRecognised},
        {PaletteFileKind::kAct, "missing.act", PaletteImportResult::kNotRecognised},
        {PaletteFileKind::kAct, "short.act", PaletteImportResult::kNotRecognised},
        {PaletteFileKind::kAct, "300.act", PaletteImportResult::kNotRecognised},
    };
    for (const auto& c : cases) {
        ImgFile img = loaded(test::sampleV4Img());
        const Bytes before = serialized(img);
        EXPECT_EQ(importPaletteFile(img, 0, c.kind, dir.file(c.file)), c.result) << c.file;
        EXPECT_EQ(serialized(img), before) << c.file;
    }
    // The file used from here on is valid, so the refusal can only come from the image having no
    // palette at that row.
    ImgFile v2 = loaded(test::sampleV2Img());
    EXPECT_EQ(importPaletteFile(v2, 0, PaletteFileKind::kAct, dir.file("ok.act")),
              PaletteImportResult::kNoPalette);
    ImgFile v6 = loaded(test::sampleV6Img());
    const Bytes before = serialized(v6);
    EXPECT_EQ(importPaletteFile(v6, 2, PaletteFileKind::kAct, dir.file("ok.act")),
              PaletteImportResult::kNoPalette);
    EXPECT_EQ(serialized(v6), before);
}

TEST(PaletteFiles, ExportNamesThePaletteAndReportsFailures) {
    TempDir dir;
    std::string path = "unchanged";
    // Versions 4 and 5 have palette 0 only, whatever row is asked for.
    const ImgFile v4 = loaded(test::sampleV4Img());
    ASSERT_EQ(exportPaletteFile(v4, 3, PaletteFileKind::kCid, dir.path(), path),
              PaletteExportResult::kOk);
    EXPECT_EQ(path, test::systemForm(dir.file("Palette0.CID")));
    Palette read;
    ASSERT_EQ(readCid(path, read), PaletteFileStatus::kOk);
    EXPECT_EQ(read, test::kSampleV4Palette);

    path = "unchanged";
    EXPECT_EQ(
        exportPaletteFile(loaded(test::sampleV2Img()), 0, PaletteFileKind::kAct, dir.path(), path),
        PaletteExportResult::kNoPalette);
    EXPECT_EQ(
        exportPaletteFile(loaded(test::sampleV6Img()), 2, PaletteFileKind::kAct, dir.path(), path),
        PaletteExportResult::kNoPalette);
    writeBytes(dir.file("plain"), Bytes{1});  // a file where the folder should be
    EXPECT_EQ(exportPaletteFile(v4, 0, PaletteFileKind::kAct, dir.file("plain") + "/sub", path),
              PaletteExportResult::kWriteFailed);
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(paletteFileName(12, PaletteFileKind::kAct), "Palette12.ACT");
}

TEST(PaletteFiles, ExportAllWritesEveryColourScheme) {
    TempDir dir;
    const std::string folder = dir.path() + "/all";
    ASSERT_EQ(exportAllPalettes(loaded(test::sampleV6Img()), folder), PaletteExportResult::kOk);
    for (std::size_t i = 0; i < test::kSampleV6Palettes.size(); ++i) {
        Palette read;
        ASSERT_EQ(readCid(folder + "/Palette" + std::to_string(i) + ".CID", read),
                  PaletteFileStatus::kOk);
        EXPECT_EQ(read, test::kSampleV6Palettes[i]);
    }
    // The image has two schemes, numbered 0 and 1, so a third file would mean the loop ran too
    // far.
    EXPECT_FALSE(std::filesystem::exists(folder + "/Palette2.CID"));
    EXPECT_EQ(exportAllPalettes(loaded(test::sampleV2Img()), folder),
              PaletteExportResult::kNoPalette);
    writeBytes(dir.file("plain"), Bytes{1});
    // Here the target folder itself is a regular file, so the write fails even though the image
    // has a palette.
    EXPECT_EQ(exportAllPalettes(loaded(test::sampleV4Img()), dir.file("plain")),
              PaletteExportResult::kWriteFailed);
}

}  // namespace
}  // namespace vantor
