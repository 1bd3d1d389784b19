#pragma once
// The frames of an IMG chosen for an animation or a sprite sheet, decoded and placed by their
// base points on one common canvas.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "containers/img_file.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

// Frames first, first + step, … up to last (inclusive); last -1 means the IMG's last frame.
struct FrameRange {
    std::int32_t first = 0;
    std::int32_t last = -1;
    std::int32_t step = 1;
};

// The indices a range names. False with `error` set for an IMG without frames, a step below 1
// or a range outside the IMG's frames.
bool framesInRange(const ImgFile& img, const FrameRange& range, std::vector<std::int32_t>& out,
                   std::string& error);

// One chosen frame: its index, its picture (that of the frame a link leads to; null or empty
// when the link leads nowhere) and the picture's top-left corner relative to the base point.
// Frames showing the same frame share one decoded picture.
struct PlacedFrame {
    std::int32_t index = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::shared_ptr<const PixelMatrix> picture;

    bool hasPicture() const {
        return picture && !picture->isEmpty() && picture->width() != 0 && picture->height() != 0;
    }
};

// The chosen frames and the union of their boxes: the canvas's top-left corner relative to the
// base point, and its size.
struct FrameSequence {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<PlacedFrame> frames;
};

// Most bytes of decoded pixels an export holds at once: its distinct pictures and its canvas.
inline constexpr std::uint64_t kMaxExportPixelBytes = std::uint64_t{1} << 30;

// What the export of a sequence will make of it, checked from the records before anything is
// decoded (decoded pictures are never larger than their records say).
struct ExportLimits {
    // Most pixels of the common canvas (an animation encodes every picture on all of it).
    std::uint64_t canvasPixels = kMaxPixelsFromFile;
    // When not 0, the frames will be laid out as a sprite sheet of this many columns, which
    // must stay within kMaxPixelsFromFile.
    std::uint32_t sheetColumns = 0;
};

// The size of a sprite sheet of `count` cells of cellWidth × cellHeight in rows of `columns`
// (0 counts as 1, and never more columns than cells).
struct SheetLayout {
    std::uint64_t columns = 1;
    std::uint64_t rows = 0;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};
SheetLayout sheetLayout(std::uint64_t count, std::uint32_t columns, std::uint32_t cellWidth,
                        std::uint32_t cellHeight);

// Decodes the frames `indices` of `img` with colour scheme `palette` (version 6) and places
// them; each frame shown is decoded once, however many links lead to it. False with `error` set
// when no frame is named, an index or the colour scheme does not exist, a frame cannot be
// decoded, none of them holds a picture, or — checked from the records before anything is
// decoded — the canvas would be larger than kMaxPixelsFromFile or `limits` allow, a sheet
// larger than kMaxPixelsFromFile, or the pictures and the canvas together would pass
// kMaxExportPixelBytes. `progress` is told (frames done, frames in all).
bool collectFrames(const ImgFile& img, std::span<const std::int32_t> indices, std::int32_t palette,
                   FrameSequence& out, std::string& error,
                   const std::function<void(std::size_t, std::size_t)>& progress = {},
                   const ExportLimits& limits = {});

// Draws frame k of the sequence alone on the canvas as red, green, blue, alpha bytes
// (width × height × 4; the rest of the canvas transparent).
void renderFrameRgba(const FrameSequence& sequence, std::size_t k, std::span<std::uint8_t> rgba);
// True when frame k (k ≥ 1) draws exactly what frame k - 1 draws: the same picture at the same
// place, or nothing both times.
bool sameAsPrevious(const FrameSequence& sequence, std::size_t k);

}  // namespace vantor
