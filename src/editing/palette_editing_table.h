#pragma once
// The colour table: a 16 × 16 grid of a palette's colours where colours are selected and
// shifted together by three sliders, computed from a snapshot of the palette.

#include <array>
#include <cstdint>
#include <string_view>

#include "containers/img_file.h"
#include "pixels/argb.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

// The table's adjustment modes, in the order of its mode list.
enum class ColorTableMode : int { kHsv = 0, kRgb = 1, kAlpha = 2 };

// The mode list's entry: "HSV调节", "RGB调节" or "透明度调节".
std::string_view colorTableModeName(ColorTableMode mode);

// Titles of the three sliders in a mode and whether the outer two are in use (the alpha mode
// uses only the middle one).
struct ColorTableSliders {
    std::string_view titles[3];
    bool outerEnabled = true;
};
ColorTableSliders colorTableSliders(ColorTableMode mode);

// x moved by p percent (-100..100) of the way toward 255 (p > 0) or toward 0 (p < 0):
// x + trunc(p · (p < 0 ? x : 255 - x) / 100), held to 0..255. 100 at +50 gives 177.
std::uint8_t proportionalStep(std::uint8_t x, std::int32_t p);

// The snapshot colour with slider positions a, b, c applied. RGB: red, green, blue stepped by
// a, b, c. Alpha: alpha stepped by b. HSV: hue turned by trunc(a · 180 / 100) degrees, then
// saturation and value moved by b and c percent of the way toward 0 or 1, each step converting
// to HSV and back. Alpha is kept except in the alpha mode.
Argb colorTableAdjust(Argb colour, ColorTableMode mode, std::int32_t a, std::int32_t b,
                      std::int32_t c);

// Grid geometry: 16 × 16 cells of 20 × 20 pixels.
inline constexpr std::uint32_t kColorTableColumns = 16;
inline constexpr std::uint32_t kColorTableCellSize = 20;
inline constexpr std::uint32_t kColorTableSide = kColorTableColumns * kColorTableCellSize;
inline constexpr std::size_t kColorTableCells = kColorTableColumns * kColorTableColumns;

// One selection flag per palette index.
using ColorTableSelection = std::array<bool, kColorTableCells>;

// What lies under a point of the grid.
struct ColorTableCell {
    enum Kind : int { kNone, kColour, kAddColour } kind = kNone;
    std::int32_t index = -1;  // cell number, row · 16 + column; -1 outside the grid

    bool operator==(const ColorTableCell&) const = default;
};
// Cell k under (x, y): a colour cell when k < paletteSize, the add-colour cell when
// k = paletteSize < 256, else none (also outside the 320 × 320 grid).
ColorTableCell colorTableCellAt(std::int32_t x, std::int32_t y, std::size_t paletteSize);

// The 320 × 320 grid picture, opaque: white, every cell ringed in black; colour cell k shows
// colour k composed over a check pattern of 5-pixel squares (grey 127 where the square's row
// and column have the same parity, white elsewhere), a selected one with an inner white and
// then black frame; the add-colour cell is (255, 102, 255) with a plus in (255, 255, 153).
PixelMatrix drawColorTable(const Palette& palette, const ColorTableSelection& selected);

// The table's state: which palette it edits, the snapshot adjustments start from, the
// selection and the mode. It edits the IMG only through the palette operations.
class ColorTable {
  public:
    // Points the table at palette `row` (as the palette operations address it): a new
    // snapshot, nothing selected. Call it again whenever the palette was changed elsewhere
    // (inserted or imported colours), so the snapshot never lags behind the palette.
    void open(const ImgFile& img, std::int32_t row);

    std::int32_t row() const { return row_; }
    ColorTableMode mode() const { return mode_; }
    const Palette& snapshot() const { return snapshot_; }
    const ColorTableSelection& selection() const { return selected_; }
    bool isSelected(std::int32_t index) const;

    // A new mode: a new snapshot of the palette, the selection kept.
    void setMode(const ImgFile& img, ColorTableMode mode);

    // Flips the flag of colour `index` (a colour cell); other indices are ignored.
    void toggle(std::int32_t index);
    // "全选", "全不选", "反选": set, clear or flip the flag of every colour of the palette.
    void selectAll();
    void clearSelection();
    void invertSelection();

    // A slider released: every selected colour i becomes snapshot colour i adjusted by the
    // three positions, written with setColor. True when every such write succeeded.
    bool applySliders(ImgFile& img, std::int32_t a, std::int32_t b, std::int32_t c);
    // What applySliders would make of `palette` (the palette as it is now), without touching
    // the IMG: a copy whose selected colours below the snapshot's size are the snapshot's
    // adjusted by the three positions. Shown while a slider is dragged.
    Palette preview(const Palette& palette, std::int32_t a, std::int32_t b, std::int32_t c) const;

    // The add-colour cell: appends the chosen red, green, blue with alpha 255 (the snapshot
    // grows with the palette). False when the palette is full (256) or refused the colour.
    bool appendColour(ImgFile& img, Argb chosen);
    // Double click on colour cell `index`: its red, green, blue become the chosen ones, its
    // alpha stays; the snapshot takes the new colour too, so a later slider release starts
    // from it. False when the index is not a colour of the palette.
    bool replaceColour(ImgFile& img, std::int32_t index, Argb chosen);

  private:
    std::int32_t row_ = 0;
    ColorTableMode mode_ = ColorTableMode::kHsv;
    Palette snapshot_;
    ColorTableSelection selected_{};
};

}  // namespace vantor
