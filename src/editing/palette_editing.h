#pragma once
// Palette editing from the colour list: which palette the commands edit, the numbers typed into
// the colour fields, and the insert/replace colour dialog's rule for where the colour goes.

#include <cstdint>
#include <optional>
#include <string_view>

#include "containers/img_file.h"
#include "pixels/argb.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

// The palette the commands edit: the palette-scheme box's selection, the first palette when
// nothing is selected (-1 or any negative selection).
std::int32_t currentPaletteRow(std::int32_t schemeSelection);

// Palette `row` as the IMG's palette operations address it: palette 0 in versions 4 and 5
// whatever `row` is, palette `row` in version 6; nullptr when there is no such palette.
const Palette* currentPalette(const ImgFile& img, std::int32_t row);

// A number typed into an edit, read as a decimal integer: leading blanks (spaces and tabs) and
// one sign are accepted, reading stops at the first non-digit, text without digits reads as 0.
// Values beyond the 32-bit range are held at its limits.
std::int32_t readEditNumber(std::string_view text);

// A colour field's value: readEditNumber kept to its low 8 bits ("300" gives 44, "-1" 255).
std::uint8_t colourFieldByte(std::string_view text);

// The colour of the dialog's four fields, each read with colourFieldByte.
Argb colourFromFields(std::string_view alpha, std::string_view red, std::string_view green,
                      std::string_view blue);

// The colour of the four fields when each reads (readEditNumber) as a value from 0 to 255;
// nullopt when any lies outside, so a typo is refused rather than wrapped round.
std::optional<Argb> colourFromFieldsInRange(std::string_view alpha, std::string_view red,
                                            std::string_view green, std::string_view blue);

// The most colours a palette edited from the colour list may hold: indexed frames address
// colours 0 to 255 only.
inline constexpr std::size_t kMaxPaletteColours = 256;

// The position buttons of the insert/replace colour dialog; kNone when none is checked.
enum class ColourPosition : int { kNone, kBeforeCurrent, kAfterCurrent, kListEnd };

// Where the colour goes: before the selected colour its index, after it the index + 1, at the
// list end the palette's size, with no button checked 0. `selected` is -1 when no colour is
// selected, so "before" then gives -1, which insertColor reads as after the last colour.
std::int32_t colourPosition(ColourPosition choice, std::int32_t selected, std::size_t paletteSize);

// The dialog's two modes.
enum class ColourDialogMode : int { kInsert, kReplace };

// "确定" of the insert/replace colour dialog on palette `row`: the colour of the fields is
// put at colourPosition with setColor (replace) or insertColor (insert; a negative position
// counts from the end). Returns the palette operation's result: false, nothing changed, when
// there is no such palette, the position is out of range or an insert would pass
// kMaxPaletteColours.
bool confirmColourDialog(ImgFile& img, std::int32_t row, ColourDialogMode mode,
                         ColourPosition choice, std::int32_t selected, Argb colour);

// Whether an insert into palette `row` would pass kMaxPaletteColours (false without the
// palette).
bool paletteFull(const ImgFile& img, std::int32_t row);

// The dialog's 180 × 120 preview: opaque red, green and blue of `fields`; in replace mode the
// right half (from x = 90) shows `current`, the selected colour as it is now, opaque too.
PixelMatrix colourDialogPreview(Argb fields, std::optional<Argb> current);

}  // namespace vantor
