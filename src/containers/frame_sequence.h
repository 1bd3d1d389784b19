#pragma once
// The frames of an IMG chosen for an animation or a sprite sheet, decoded and placed by their
// base points on one common canvas.

#include <cstddef>
#include <cstdint>
#include <functional>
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

// One chosen frame: its index, its picture (that of the frame a link leads to; empty when the
// link leads nowhere) and the picture's top-left corner relative to the base point.
struct PlacedFrame {
    std::int32_t index = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    PixelMatrix picture;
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

// Decodes the frames `indices` of `img` with colour scheme `palette` (version 6) and places
// them. False with `error` set when no frame is named, an index or the colour scheme does not
// exist, a frame cannot be decoded, none of them holds a picture, or the canvas would be larger
// than kMaxPixelsFromFile. `progress` is told (frames done, frames in all).
bool collectFrames(const ImgFile& img, std::span<const std::int32_t> indices, std::int32_t palette,
                   FrameSequence& out, std::string& error,
                   const std::function<void(std::size_t, std::size_t)>& progress = {});

// Draws frame k of the sequence alone on the canvas as red, green, blue, alpha bytes
// (width × height × 4; the rest of the canvas transparent).
void renderFrameRgba(const FrameSequence& sequence, std::size_t k, std::span<std::uint8_t> rgba);

}  // namespace vantor
