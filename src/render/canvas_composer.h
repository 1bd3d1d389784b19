#pragma once
// The canvas picture: pure composition of frames, textures, palettes and mix-plan layers into
// one matrix, from a snapshot of the window's state. No Qt; the window takes the snapshot on
// its own thread and a worker calls these.

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "containers/img_file.h"
#include "pixels/argb.h"
#include "pixels/blend_mode.h"
#include "pixels/pixel_matrix.h"
#include "render/decoded_frame_cache.h"

namespace vantor {

// Dark grey behind everything the canvas shows.
inline constexpr Argb kCanvasBackground{255, 51, 51, 51};
// With the checkerboard on, squares of this many picture pixels alternate between the background
// and this lighter grey, so that transparent parts show as such.
inline constexpr Argb kCanvasCheckerLight{255, 76, 76, 76};
inline constexpr std::uint32_t kCanvasCheckerSquare = 8;

// What a frame or texture draw needs of the window, taken when the draw is requested. The IMGs
// are shared, never changed, so an unchanged IMG is not copied again for each draw; the refs
// name them for the decoded-picture cache.
struct CanvasSnapshot {
    std::uint32_t width = 0;    // Wc
    std::uint32_t height = 0;   // Hc
    bool checkerboard = false;  // the background as a checkerboard
    int content = 0;            // 0: the selected frame, 1: the selected texture
    bool relativeDisplay = false;
    bool indexDisplay = false;
    bool ddsRefDisplay = false;
    bool compareDisplay = false;
    BlendMode blendMode = kBlendNormal;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    std::int32_t frame = -1;                    // the frame list's selection mark
    std::int32_t texture = -1;                  // the texture list's selection mark
    std::int32_t scheme = 0;                    // palette scheme (0 for versions 4 and 5)
    std::int32_t colorMark = -1;                // the colour list's selection mark
    std::vector<bool> selectedColors;           // colours shown blue in index mode
    std::shared_ptr<const ImgFile> img;         // null: an empty IMG
    std::shared_ptr<const ImgFile> compareImg;  // null: an empty IMG
    ImgRef imgRef;
    ImgRef compareRef;
};

// What the mix view needs: the layers are private copies of the archive's IMGs, in order.
struct MixSnapshot {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool checkerboard = false;
    bool relativeDisplay = false;
    BlendMode blendMode = kBlendNormal;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    std::int32_t frame = -1;
    std::int32_t scheme = 0;
    std::vector<ImgFile> layers;
};

// A rectangle of the canvas picture, [left, right) × [top, bottom).
struct CanvasBounds {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    bool operator==(const CanvasBounds&) const = default;
};

// A composed picture never grows past this many pixels a side: a frame placed far away is cut
// there rather than costing a huge canvas.
inline constexpr std::uint32_t kMaxCanvasSide = 4096;

// Where the frame, texture or comparison frame of a draw lands on the canvas picture, from the
// records alone (nothing decoded), cut to the picture's top-left quarter-plane; empty when the
// draw shows nothing.
CanvasBounds canvasContentBounds(const CanvasSnapshot& snapshot);
// The same for the layers of the mix view.
CanvasBounds mixContentBounds(const MixSnapshot& snapshot);
// The size of the picture a draw composes: the canvas area, grown to hold `content` whole (up to
// kMaxCanvasSide a side), so that the view can scroll to every part of it.
std::pair<std::uint32_t, std::uint32_t> canvasPictureSize(std::uint32_t width, std::uint32_t height,
                                                          const CanvasBounds& content);

// Blends `picture` into `canvas` with its top-left pixel at canvas (x, y): each covered canvas
// pixel becomes blendPixel(picture pixel, canvas pixel, mode). Parts outside are clipped.
void composeAt(PixelMatrix& canvas, const PixelMatrix& picture, std::int64_t x, std::int64_t y,
               BlendMode mode);

// The frame draw (content 0) or texture draw (content 1) into `out`, sized by canvasPictureSize,
// whose buffer is reused when it already has that size; the palette strip sits in the bottom-right
// corner of the canvas area (width × height of the snapshot); false when there is nothing to paint
// (no selection), and `out` is then left as it was. With a `cache`, decoded pictures are taken from
// it and kept in it under the snapshot's refs; without one every picture is decoded.
bool composeCanvas(const CanvasSnapshot& snapshot, PixelMatrix& out,
                   DecodedFrameCache* cache = nullptr);

// The mix view into `out` (sized by canvasPictureSize, reused when it has that size): the
// background, then each layer's frame over it in order. Always paints.
void composeMixCanvas(const MixSnapshot& snapshot, PixelMatrix& out);

// Side of a palette swatch for a first palette of `colours` on a canvas `canvasWidth` wide.
std::uint32_t paletteSwatchSize(std::uint32_t canvasWidth, std::size_t colours);

// Index mode: recolours `picture` palette entry by entry, blue for selected entries, greys
// stepping down from 255 by 155 / n for the others.
void indexRecolor(PixelMatrix& picture, const Palette& palette, const std::vector<bool>& selected);

// The status text (UTF-8) of blend mode 0..16; empty for any other value.
std::string_view blendModeStatusText(BlendMode mode);

}  // namespace vantor
