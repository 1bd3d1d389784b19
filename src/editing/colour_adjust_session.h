#pragma once
// The state of the colour-adjustment dialog: the palette as it was opened, the colours the
// sliders apply to, the adjusted colours, the selection and the preview strip. Nothing reaches
// the IMG before apply().

#include <cstdint>
#include <span>
#include <vector>

#include "containers/img_file.h"
#include "editing/colour_adjust.h"
#include "pixels/argb.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

class ColourAdjustSession {
  public:
    // Colours shown at once in the preview strip, and the strip's size in pixels.
    static constexpr std::uint32_t kShownColours = 30;
    static constexpr std::uint32_t kColumnWidth = 15;
    static constexpr std::uint32_t kBandHeight = 10;
    static constexpr std::uint32_t kPreviewWidth = 450;
    static constexpr std::uint32_t kPreviewHeight = 30;
    // The strip's background.
    static constexpr Argb kPreviewBackground{51, 51, 51};

    // Opens on a copy of the palette: initial, base and result all equal it, mode HSV,
    // nothing selected, the strip at colour 0.
    explicit ColourAdjustSession(const Palette& palette = {});

    const Palette& initial() const { return initial_; }
    const Palette& base() const { return base_; }
    const Palette& result() const { return result_; }
    AdjustMode mode() const { return mode_; }
    const std::vector<std::int32_t>& selection() const { return selection_; }
    std::uint32_t firstShown() const { return firstShown_; }

    // A slider moved: every selected colour of result is recomputed from base with all three
    // amounts; the other colours keep their result.
    void moveSliders(AdjustAmounts amounts);
    // The list selection changed: base takes result (so earlier adjustments stay), then the
    // selection is replaced. Indices outside the palette are dropped.
    void select(std::span<const std::int32_t> indices);
    // A mode was chosen: base takes result.
    void chooseMode(AdjustMode mode);

    // "<": one colour back unless at the first.
    void scrollBack();
    // ">": one colour on while more than 30 colours remain from the first shown.
    void scrollForward();

    // "应用": base takes result and every colour of result is written into palette `row` of
    // the IMG at its index with setColor. False when any write was refused (no such palette,
    // or the palette has fewer colours than when the dialog was opened).
    bool apply(ImgFile& img, std::int32_t row);

    // The 450 × 30 strip: up to 30 colours from the first shown, each a 15-pixel column of
    // three 10-row bands (initial, base, result) drawn over the grey background; a selected
    // colour's column is marked black in rows 0, 3, 26, 29 and white in rows 1, 2, 27, 28.
    PixelMatrix preview() const;

  private:
    bool isSelected(std::size_t i) const;

    Palette initial_;
    Palette base_;
    Palette result_;
    AdjustMode mode_ = AdjustMode::kHsv;
    std::vector<std::int32_t> selection_;
    std::uint32_t firstShown_ = 0;
};

}  // namespace vantor
