/*
 * Turns pointer positions and slider values into palette edits and paints the grid that shows
 * them. Hit testing and drawing number the cells by the same row-major formula, so a change to one
 * must be made in the other. ColorTable takes its snapshot in open or setMode, and both the live
 * preview and the final write pass that snapshot through colorTableAdjust, which is why they
 * agree. Appending or replacing a colour updates the snapshot only after the palette operation has
 * succeeded. Call open first, since the other methods work on the row and snapshot it stores.
 */
#include "editing/palette_editing_table.h"

#include <algorithm>

#include "containers/img_editing.h"
#include "editing/palette_editing.h"
#include "io/ui_text.h"
#include "pixels/blend_mode.h"
#include "pixels/hsv.h"

namespace vantor {

namespace {

constexpr Argb kWhite{255, 255, 255};
constexpr Argb kBlack{0, 0, 0};
constexpr Argb kCheckGrey{127, 127, 127};
constexpr Argb kAddCellFill{255, 102, 255};
constexpr Argb kAddCellMark{255, 255, 153};
constexpr std::uint32_t kCheckSquare = 5;

double clampUnit(double x) {
    return std::clamp(x, 0.0, 1.0);
}

// Distance of a cell pixel from the cell's edge: 0 on the border ring, 1 on the next ring, ...
std::uint32_t ring(std::uint32_t x, std::uint32_t y) {
    // With x and y in 0..19 neither subtraction can wrap below zero. Pixel (2, 17) gives min(2,
    // 17, 17, 2) = 2.
    constexpr std::uint32_t last = kColorTableCellSize - 1;
    return std::min({x, y, last - x, last - y});
}

// The plus on the add-colour cell, centred in the cell.
bool isAddMark(std::uint32_t x, std::uint32_t y) {
    // Each bar is 10 pixels long and 2 thick, leaving 5 free pixels at either end of the 20-pixel
    // cell.
    const bool across = (y == 9 || y == 10) && x >= 5 && x <= 14;
    const bool down = (x == 9 || x == 10) && y >= 5 && y <= 14;
    return across || down;
}

Argb colourCellPixel(Argb colour, bool selected, std::uint32_t x, std::uint32_t y) {
    const std::uint32_t r = ring(x, y);
    if (r == 0) return kBlack;
    if (selected && r == 1) return kWhite;
    if (selected && r == 2) return kBlack;
    // The pattern restarts in each cell, as x and y are relative to the cell. Pixel (7, 12) lies
    // in square column 1, row 2: the parities differ, so its background is white.
    const bool sameParity = (x / kCheckSquare) % 2 == (y / kCheckSquare) % 2;
    return blendPixel(colour, sameParity ? kCheckGrey : kWhite, kBlendNormal);
}

Argb addCellPixel(std::uint32_t x, std::uint32_t y) {
    if (ring(x, y) == 0) return kBlack;
    return isAddMark(x, y) ? kAddCellMark : kAddCellFill;
}

Argb emptyCellPixel(std::uint32_t x, std::uint32_t y) {
    return ring(x, y) == 0 ? kBlack : kWhite;
}

}  // namespace

std::string_view colorTableModeName(ColorTableMode mode) {
    switch (mode) {
        case ColorTableMode::kRgb:
            return VANTOR_TEXT("ColourTableMode", "RGB调节");
        case ColorTableMode::kAlpha:
            return VANTOR_TEXT("ColourTableMode", "透明度调节");
        case ColorTableMode::kHsv:
            break;
    }
    // HSV also serves as the fallback for a value outside the enum.
    return VANTOR_TEXT("ColourTableMode", "HSV调节");
}

ColorTableSliders colorTableSliders(ColorTableMode mode) {
    switch (mode) {
        case ColorTableMode::kRgb:
            return {{"R", "G", "B"}, true};
        case ColorTableMode::kAlpha:
            // The middle slider is the b argument of colorTableAdjust, the only one its alpha
            // branch reads.
            return {{"", "α", ""}, false};
        case ColorTableMode::kHsv:
            break;
    }
    return {{"H", "S", "V"}, true};
}

std::uint8_t proportionalStep(std::uint8_t x, std::int32_t p) {
    const std::int64_t room = p < 0 ? x : 255 - x;
    // The 64-bit product cannot overflow for any p, and the clamp below catches positions beyond
    // ±100. Division truncates toward zero: x = 101 at p = -50 moves by -5050 / 100 = -50, giving
    // 51.
    const std::int64_t moved = x + std::int64_t{p} * room / 100;
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(moved, 0, 255));
}

Argb colorTableAdjust(Argb colour, ColorTableMode mode, std::int32_t a, std::int32_t b,
                      std::int32_t c) {
    if (mode == ColorTableMode::kRgb) {
        colour.red = proportionalStep(colour.red, a);
        colour.green = proportionalStep(colour.green, b);
        colour.blue = proportionalStep(colour.blue, c);
        return colour;
    }
    if (mode == ColorTableMode::kAlpha) {
        colour.alpha = proportionalStep(colour.alpha, b);
        return colour;
    }
    const Hsv snapshot = rgbToHsv(colour);
    Hsv hsv = snapshot;
    // Floored modulo, so that positions beyond -200 still give a hue the conversion accepts.
    const std::int64_t hue = (std::int64_t{snapshot.hue} + std::int64_t{a} * 180 / 100) % 360;
    // The remainder keeps the sign of the dividend, so a negative hue needs one more turn: hue 30
    // at a = -50 gives 30 - 90 = -60, stored as 300.
    hsv.hue = static_cast<std::int32_t>(hue < 0 ? hue + 360 : hue);
    hsvToRgb(hsv, colour);

    const double bShare = b / 100.0;
    // The shift is measured on the snapshot's saturation, not on the colour as already turned.
    // Saturation 0.4 gains 0.6 · 0.5 = 0.3 at b = 50 and loses 0.2 at b = -50.
    const double ds = b < 0 ? bShare * snapshot.saturation : (1.0 - snapshot.saturation) * bShare;
    hsv = rgbToHsv(colour);
    hsv.saturation = clampUnit(hsv.saturation + ds);
    hsvToRgb(hsv, colour);

    const double cShare = c / 100.0;
    const double dv = c < 0 ? cShare * snapshot.value : (1.0 - snapshot.value) * cShare;
    hsv = rgbToHsv(colour);
    hsv.value = clampUnit(hsv.value + dv);
    hsvToRgb(hsv, colour);
    return colour;
}

ColorTableCell colorTableCellAt(std::int32_t x, std::int32_t y, std::size_t paletteSize) {
    constexpr auto side = static_cast<std::int32_t>(kColorTableSide);
    constexpr auto cell = static_cast<std::int32_t>(kColorTableCellSize);
    constexpr auto columns = static_cast<std::int32_t>(kColorTableColumns);
    // Must precede the divisions: they truncate toward zero, so x = -5 would otherwise land in
    // column 0.
    if (x < 0 || y < 0 || x >= side || y >= side) return {};
    // Point (45, 70) is in row 3, column 2, hence cell 50.
    const std::int32_t k = y / cell * columns + x / cell;
    const auto at = static_cast<std::size_t>(k);
    if (at < paletteSize) return {ColorTableCell::kColour, k};
    // k never exceeds 255, so a full palette of 256 has no add-colour cell.
    if (at == paletteSize) return {ColorTableCell::kAddColour, k};
    return {ColorTableCell::kNone, k};
}

PixelMatrix drawColorTable(const Palette& palette, const ColorTableSelection& selected) {
    PixelMatrix grid = PixelMatrix::colourEditorCanvas();
    for (std::uint32_t y = 0; y < kColorTableSide; ++y) {
        const std::uint32_t cellY = y % kColorTableCellSize;
        for (std::uint32_t x = 0; x < kColorTableSide; ++x) {
            const std::uint32_t cellX = x % kColorTableCellSize;
            const std::size_t k =
                y / kColorTableCellSize * kColorTableColumns + x / kColorTableCellSize;
            Argb pixel;
            // This test also guards the selection lookup: k stays below 256, the size of the flag
            // array. Palette entries from 256 on are not drawn.
            if (k < palette.size())
                pixel = colourCellPixel(palette[k], selected[k], cellX, cellY);
            else if (k == palette.size())
                pixel = addCellPixel(cellX, cellY);
            else
                pixel = emptyCellPixel(cellX, cellY);
            grid.at(y, x) = pixel;
        }
    }
    return grid;
}

void ColorTable::open(const ImgFile& img, std::int32_t row) {
    row_ = row;
    const Palette* palette = currentPalette(img, row);
    // Without a palette the snapshot is empty, which leaves toggle, selectAll, invertSelection and
    // applySliders nothing to act on.
    snapshot_ = palette != nullptr ? *palette : Palette{};
    selected_.fill(false);
}

bool ColorTable::isSelected(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < kColorTableCells &&
           selected_[static_cast<std::size_t>(index)];
}

void ColorTable::setMode(const ImgFile& img, ColorTableMode mode) {
    mode_ = mode;
    const Palette* palette = currentPalette(img, row_);
    // Colours already written in the previous mode become the new starting point, so adjustments
    // from different modes build on each other.
    snapshot_ = palette != nullptr ? *palette : Palette{};
}

void ColorTable::toggle(std::int32_t index) {
    if (index < 0 ||
        static_cast<std::size_t>(index) >= std::min(snapshot_.size(), kColorTableCells))
        return;
    selected_[static_cast<std::size_t>(index)] ^= true;
}

void ColorTable::selectAll() {
    const std::size_t count = std::min(snapshot_.size(), kColorTableCells);
    std::fill_n(selected_.begin(), count, true);
}

void ColorTable::clearSelection() {
    // Clears all 256 flags, including those past the snapshot's end, which selectAll and
    // invertSelection leave alone.
    selected_.fill(false);
}

void ColorTable::invertSelection() {
    const std::size_t count = std::min(snapshot_.size(), kColorTableCells);
    for (std::size_t i = 0; i < count; ++i)
        selected_[i] = !selected_[i];
}

bool ColorTable::applySliders(ImgFile& img, std::int32_t a, std::int32_t b, std::int32_t c) {
    const std::size_t count = std::min(snapshot_.size(), kColorTableCells);
    bool written = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (!selected_[i]) continue;
        // Starting from the snapshot keeps repeated releases from adding up: in RGB mode a channel
        // of 100 becomes 177 at +50 and returns to 100 at 0.
        const Argb colour = colorTableAdjust(snapshot_[i], mode_, a, b, c);
        // setColor stands before the && so that one failed write does not keep the remaining
        // colours from being tried.
        written = setColor(img, row_, static_cast<std::int32_t>(i), colour) && written;
    }
    return written;
}

Palette ColorTable::preview(const Palette& palette, std::int32_t a, std::int32_t b,
                            std::int32_t c) const {
    Palette shown = palette;
    // The palette passed in may be shorter than the snapshot, so its size bounds the loop too.
    const std::size_t count = std::min({snapshot_.size(), shown.size(), kColorTableCells});
    for (std::size_t i = 0; i < count; ++i) {
        if (selected_[i]) shown[i] = colorTableAdjust(snapshot_[i], mode_, a, b, c);
    }
    return shown;
}

bool ColorTable::appendColour(ImgFile& img, Argb chosen) {
    const Palette* palette = currentPalette(img, row_);
    if (palette == nullptr || palette->size() >= kColorTableCells) return false;
    // Read before appendColor changes the palette this pointer refers to.
    const std::size_t before = palette->size();
    const Argb colour(chosen.red, chosen.green, chosen.blue);
    if (!appendColor(img, row_, colour)) return false;
    // Keeps snapshot index i on palette colour i.
    snapshot_.resize(before);
    snapshot_.push_back(colour);
    return true;
}

bool ColorTable::replaceColour(ImgFile& img, std::int32_t index, Argb chosen) {
    const Palette* palette = currentPalette(img, row_);
    if (palette == nullptr || index < 0 || static_cast<std::size_t>(index) >= palette->size())
        return false;
    const Argb old = (*palette)[static_cast<std::size_t>(index)];
    const Argb colour(old.alpha, chosen.red, chosen.green, chosen.blue);
    // The snapshot is touched only after this succeeds, so a refused colour leaves it as it was.
    if (!setColor(img, row_, index, colour)) return false;
    if (static_cast<std::size_t>(index) < snapshot_.size())
        snapshot_[static_cast<std::size_t>(index)] = colour;
    return true;
}

}  // namespace vantor
