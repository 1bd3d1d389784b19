#pragma once
// Expand, crop, trim and re-frame: frames of an IMG enlarged with empty margins, cut down,
// trimmed to their visible pixels or re-framed to an exact rectangle in frame coordinates. Each
// edit decodes the frame, changes the picture, re-encodes it for the IMG's version and moves the
// base point so that the picture stays where it was on screen.
//
// A frame's box is its base point (x, y) with its width w and height h: columns x .. x + w - 1,
// rows y .. y + h - 1. The single-frame edits accept a negative frame index as counting from
// the end. Applied to a link they edit the picture the link leads to with the link's own record
// (base point 0, 0, size 0 × 0) and turn the link into a plain frame. Every refusal leaves the
// IMG exactly as it was. Only std::bad_alloc leaves an edit; an all-frames edit keeps the frames
// it finished before, so a caller that must not see half an edit works on a copy.
//
// The optional DecodeCache of a version-5 IMG stays valid across these edits: a re-encoded
// frame gets a new texture appended, and the textures already there do not change.

#include <cstdint>
#include <functional>

#include "containers/frame_access.h"
#include "containers/img_file.h"

namespace vantor {

// Outcome of an edit; everything but kDone leaves the IMG unchanged.
enum class ExpandResult {
    kDone,
    kNegativeDistance,     // an expand or crop distance below 0
    kCropRemovesAll,       // L + R >= width or T + B >= height
    kRectangleNotOrdered,  // X2 < X1 or Y2 < Y1
    kEmptyFrame,           // trim: no two visible columns
    kInvalidFrame,         // no such frame
    kUnreadableFrame,      // the picture cannot be decoded (or a link leads nowhere)
    kCannotEncode,         // the IMG's version has no frame builder (version 6)
    kPaletteOverflow,      // version 4: the new colours would pass 256 palette entries
    kTooLarge,             // the new frame would be larger than a frame can be read back, or
                           // its base point would leave the 32-bit range
};

// Widths of the margins to add (expand) or cut away (crop), in pixels.
struct Margins {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// An inclusive rectangle in frame coordinates: columns x1 .. x2, rows y1 .. y2.
struct FrameRect {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
};

// A box as the dialog shows it: top-left and bottom-right points (inclusive). A frame of width
// or height 0 has its bottom-right point left of or above its base point.
struct FrameBox {
    std::int64_t x1 = 0;
    std::int64_t y1 = 0;
    std::int64_t x2 = 0;
    std::int64_t y2 = 0;
};

// True when frames of the IMG's version can be written back (versions 2, 4 and 5); the edits
// refuse the others with kCannotEncode.
bool canReencodeFrames(const ImgFile& img);

// The box of one frame record: (baseX, baseY) to (baseX + width - 1, baseY + height - 1).
FrameBox frameBox(const FrameInfo& info);
// The smallest box holding the boxes of all frames that are not links; false (box untouched)
// when there is no such frame.
bool allFramesBox(const ImgFile& img, FrameBox& box);

// Adds empty margins to frame i; the base point moves by (-left, -top).
// kNegativeDistance when a margin is below 0.
ExpandResult expandFrame(ImgFile& img, std::int32_t i, const Margins& margins,
                         DecodeCache* cache = nullptr);
// Cuts the margins off frame i; the base point moves by (left, top). kNegativeDistance when a
// margin is below 0, then kCropRemovesAll when nothing would remain of the frame's width or
// height.
ExpandResult cropFrame(ImgFile& img, std::int32_t i, const Margins& margins,
                       DecodeCache* cache = nullptr);
// Cuts frame i down to the rows and columns that hold visible pixels; the base point moves to
// the first of them. kEmptyFrame (frame unchanged) when the visible pixels do not span at least
// two columns.
ExpandResult trimFrame(ImgFile& img, std::int32_t i, DecodeCache* cache = nullptr);
// Makes frame i exactly the rectangle, base point (x1, y1): its pixels stay where they are on
// screen and the rest of the rectangle is empty. kRectangleNotOrdered when x2 < x1 or y2 < y1.
ExpandResult reframeFrame(ImgFile& img, std::int32_t i, const FrameRect& rect,
                          DecodeCache* cache = nullptr);

// Told (i + 1, frame count) after frame i, for every frame that is not a link, edited or not.
using ExpandProgress = std::function<void(std::uint32_t step, std::uint32_t total)>;

// What an all-frames edit did.
struct ExpandReport {
    // kDone once the frames were worked through; otherwise the refusal that stopped it before
    // any frame changed (an unordered rectangle, a version without frame builder, a rectangle
    // too large).
    ExpandResult result = ExpandResult::kDone;
    std::uint32_t edited = 0;       // frames replaced
    std::uint32_t emptyFrames = 0;  // trim: frames left unchanged as empty
    std::uint32_t skipped = 0;      // frames left unchanged because they failed otherwise
};

// reframeFrame on every frame that is not a link.
ExpandReport reframeAllFrames(ImgFile& img, const FrameRect& rect,
                              const ExpandProgress& progress = {});
// trimFrame on every frame that is not a link; empty frames stay as they are and are counted.
ExpandReport trimAllFrames(ImgFile& img, const ExpandProgress& progress = {});

}  // namespace vantor
