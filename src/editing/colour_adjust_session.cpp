/*
 * Keeps three palettes of equal size: the one opened, the one the sliders start from, and the
 * adjusted one. Slider moves recompute the selected colours of the third from the second, so
 * amounts are absolute and not cumulative. Changing the selection or mode, or applying, copies the
 * third into the second, which makes the adjustments so far the new starting point. The preview
 * reads all three and changes nothing.
 */
#include "editing/colour_adjust_session.h"

#include <algorithm>

#include "containers/img_editing.h"
#include "pixels/blend_mode.h"

namespace vantor {

namespace {

constexpr Argb kMarkerBlack{0, 0, 0};
constexpr Argb kMarkerWhite{255, 255, 255};

// The marker rows of a selected colour's column, outermost first.
bool isBlackMarkerRow(std::uint32_t row) {
    return row == 0 || row == 3 || row == 26 || row == 29;
}
bool isWhiteMarkerRow(std::uint32_t row) {
    return row == 1 || row == 2 || row == 27 || row == 28;
}

}  // namespace

ColourAdjustSession::ColourAdjustSession(const Palette& palette)
    : initial_(palette), base_(palette), result_(palette) {}

void ColourAdjustSession::moveSliders(AdjustAmounts amounts) {
    // Moving a slider to 10 and then to 20 shifts the colours by 20, not 30, because base_ stays
    // put between moves.
    adjustColours(base_, selection_, mode_, amounts, result_);
}

void ColourAdjustSession::select(std::span<const std::int32_t> indices) {
    base_ = result_;
    selection_.clear();
    for (const std::int32_t i : indices) {
        if (i >= 0 && static_cast<std::size_t>(i) < result_.size()) selection_.push_back(i);
    }
}

void ColourAdjustSession::chooseMode(AdjustMode mode) {
    // Without this copy the next slider move would start from the old base and lose what the
    // previous mode did to the selected colours.
    base_ = result_;
    mode_ = mode;
}

void ColourAdjustSession::scrollBack() {
    if (firstShown_ > 0) --firstShown_;
}

void ColourAdjustSession::scrollForward() {
    // The size test comes first because the unsigned subtraction would wrap for a short palette.
    // With 256 colours the last start is 226.
    if (result_.size() > kShownColours && firstShown_ < result_.size() - kShownColours)
        ++firstShown_;
}

bool ColourAdjustSession::apply(ImgFile& img, std::int32_t row) {
    base_ = result_;
    bool written = true;
    for (std::size_t i = 0; i < result_.size(); ++i) {
        // setColor stands before the && so that the remaining colours are still written after a
        // refusal.
        written = setColor(img, row, static_cast<std::int32_t>(i), result_[i]) && written;
    }
    return written;
}

bool ColourAdjustSession::isSelected(std::size_t i) const {
    return std::find(selection_.begin(), selection_.end(), static_cast<std::int32_t>(i)) !=
           selection_.end();
}

PixelMatrix ColourAdjustSession::preview() const {
    PixelMatrix strip;
    strip.allocate(kPreviewWidth, kPreviewHeight);
    std::fill(strip.pixels().begin(), strip.pixels().end(), kPreviewBackground);
    // A palette that ends early leaves the columns to its right as plain background.
    const std::size_t end = std::min<std::size_t>(result_.size(), firstShown_ + kShownColours);
    for (std::size_t i = firstShown_; i < end; ++i) {
        const std::uint32_t left = static_cast<std::uint32_t>(i - firstShown_) * kColumnWidth;
        const Argb bands[3] = {initial_[i], base_[i], result_[i]};
        const bool selected = isSelected(i);
        for (std::uint32_t y = 0; y < kPreviewHeight; ++y) {
            Argb colour = blendPixel(bands[y / kBandHeight], kPreviewBackground, kBlendNormal);
            // Markers replace the blended colour in the outer rows only, so the middle band, the
            // base colour, stays fully visible.
            if (selected && isBlackMarkerRow(y)) colour = kMarkerBlack;
            if (selected && isWhiteMarkerRow(y)) colour = kMarkerWhite;
            for (std::uint32_t x = left; x < left + kColumnWidth; ++x)
                strip.at(y, x) = colour;
        }
    }
    return strip;
}

}  // namespace vantor
