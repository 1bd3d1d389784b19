/*
 * Places chosen frames on one common canvas and draws them one at a time as RGBA bytes.
 * collectFrames runs in two passes over the same indices: the first reads only the records and
 * refuses work whose canvas, sheet or memory would be too large, the second decodes and places.
 * Both resolve links with the same step limit and share the map `shown`, so links to one frame end
 * up with one picture. renderFrameRgba needs the canvas box that collectFrames leaves in the
 * sequence, and sameAsPrevious relies on the shared picture pointers.
 */
#include "containers/frame_sequence.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "containers/frame_access.h"

namespace vantor {

// With 10 frames, first 2, last -1 and step 3 give 2, 5, 8. Any negative last stands for the final
// frame, not only -1. On failure `out` is left empty.
bool framesInRange(const ImgFile& img, const FrameRange& range, std::vector<std::int32_t>& out,
                   std::string& error) {
    out.clear();
    const auto count = static_cast<std::int64_t>(img.frames.size());
    if (count == 0) {
        error = "the IMG has no frames";
        return false;
    }
    if (range.step < 1) {
        error = "the frame step must be 1 or more";
        return false;
    }
    const std::int64_t last = range.last < 0 ? count - 1 : range.last;
    if (range.first < 0 || range.first > last || last >= count) {
        error = "frames " + std::to_string(range.first) + "-" + std::to_string(last) +
                " are not within the IMG's frames 0-" + std::to_string(count - 1);
        return false;
    }
    // The counter is 64 bits wide, so a large step moves it past `last` instead of overflowing and
    // starting again from a negative index.
    for (std::int64_t i = range.first; i <= last; i += range.step)
        out.push_back(static_cast<std::int32_t>(i));
    return true;
}

namespace {

// Frame i's picture as its record declares it: its size (a texture reference's rectangle cut
// to its texture) and, in *texture, the texture it is cut from (-1 for none).
std::pair<std::uint64_t, std::uint64_t> declaredSize(const ImgFile& img, std::int32_t i,
                                                     std::int64_t* texture) {
    *texture = -1;
    FrameInfo f;
    // A size of 0 x 0 tells collectFrames to leave the frame out of its totals.
    if (!frameInfo(img, i, f) || f.format == kLink) return {0, 0};
    if (f.format < kLink) return {f.width, f.height};
    TextureInfo t;
    if (!textureInfo(img, static_cast<std::int32_t>(f.textureIndex), t)) return {0, 0};
    *texture = f.textureIndex;
    // The far edge is cut to the texture and the near edge to the far one, so the difference
    // cannot drop below zero. For a texture 40 wide, left 10 and right 50 give 40 - 10 = 30, while
    // left 60 and right 50 give 40 - 40 = 0.
    return {std::min(f.right, t.width) - std::min({f.left, f.right, t.width}),
            std::min(f.bottom, t.height) - std::min({f.top, f.bottom, t.height})};
}

// Rounds up, so a total one byte over the 1024 MiB limit reads as 1025 MiB rather than as the
// limit itself.
std::string mebibytes(std::uint64_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MiB";
}

}  // namespace

// Ten cells of 32 x 48 in 4 columns give 3 rows, the last one partly filled, and a sheet of 128 x
// 144. With no cells there is still one column, which keeps the division valid, and the height is
// 0.
SheetLayout sheetLayout(std::uint64_t count, std::uint32_t columns, std::uint32_t cellWidth,
                        std::uint32_t cellHeight) {
    SheetLayout out;
    out.columns = std::min<std::uint64_t>(std::max(columns, 1u), std::max<std::uint64_t>(count, 1));
    out.rows = (count + out.columns - 1) / out.columns;
    out.width = out.columns * cellWidth;
    out.height = out.rows * cellHeight;
    return out;
}

bool collectFrames(const ImgFile& img, std::span<const std::int32_t> indices, std::int32_t palette,
                   FrameSequence& out, std::string& error,
                   const std::function<void(std::size_t, std::size_t)>& progress,
                   const ExportLimits& limits) {
    out = FrameSequence{};
    if (indices.empty()) {
        error = "no frame chosen";
        return false;
    }
    // The scheme is checked for version 6 only; for other versions any value is accepted here and
    // replaced by 0 before decoding.
    if (img.version == 6 &&
        (palette < 0 || static_cast<std::size_t>(palette) >= img.palettes.size())) {
        error = "colour scheme " + std::to_string(palette) + " does not exist (the IMG has " +
                std::to_string(img.palettes.size()) + ")";
        return false;
    }
    // What the decoded pictures will hold and where they go, from the records, before anything
    // is decoded.
    std::map<std::int32_t, std::shared_ptr<const PixelMatrix>> shown;
    std::set<std::int64_t> textures;
    std::uint64_t held = 0, cellWidth = 1, cellHeight = 1;
    std::int64_t boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
    bool anyBox = false;
    for (const std::int32_t i : indices) {
        // resolveLink hands an invalid index back unchanged, so it has to be caught before links
        // are followed.
        if (i < 0 || static_cast<std::size_t>(i) >= img.frames.size()) {
            error = "frame " + std::to_string(i) + " does not exist";
            return false;
        }
        const std::int32_t target = resolveLink(img, i, 5);
        if (target < 0) continue;
        std::int64_t texture = -1;
        const auto [w, h] = declaredSize(img, target, &texture);
        // This also drops a target without a valid record, which declaredSize reports as 0 x 0, so
        // the direct indexing below is reached with valid targets only.
        if (w == 0 || h == 0) continue;
        cellWidth = std::max(cellWidth, w);
        cellHeight = std::max(cellHeight, h);
        const FrameInfo& f = img.frames[static_cast<std::size_t>(target)];
        // The first picture sets the box instead of widening the initial zeros: a single frame at
        // base 100, 20 wide, gives 100 to 120 and not 0 to 120. Sums are made in 64 bits because
        // base point plus size may not fit in 32.
        boxLeft = anyBox ? std::min<std::int64_t>(boxLeft, f.baseX) : f.baseX;
        boxTop = anyBox ? std::min<std::int64_t>(boxTop, f.baseY) : f.baseY;
        boxRight = anyBox ? std::max<std::int64_t>(boxRight, f.baseX + std::int64_t(w))
                          : f.baseX + std::int64_t(w);
        boxBottom = anyBox ? std::max<std::int64_t>(boxBottom, f.baseY + std::int64_t(h))
                           : f.baseY + std::int64_t(h);
        anyBox = true;
        // A target seen before adds no memory, since its picture will be shared. The null stored
        // here is the mark the second pass reads as not yet decoded.
        if (!shown.emplace(target, nullptr).second) continue;
        held += w * h * sizeof(Argb);
        // The cache keeps the whole texture beside the cut pictures, so its full area counts, but
        // once: two references into a 256 x 256 texture add 65536 pixels for it, not twice that.
        if (texture >= 0 && textures.insert(texture).second) {
            const TextureInfo& t = img.textures[static_cast<std::size_t>(texture)];
            held += std::uint64_t{t.width} * t.height * sizeof(Argb);
        }
    }
    const auto boxWidth = static_cast<std::uint64_t>(boxRight - boxLeft);
    const auto boxHeight = static_cast<std::uint64_t>(boxBottom - boxTop);
    // When no frame has a size the box is 0 x 0 and passes; the second pass then reports that no
    // picture was found.
    if (!withinFileBound(boxWidth, boxHeight) || boxWidth * boxHeight > limits.canvasPixels) {
        error = "the frames' common canvas (" + std::to_string(boxWidth) + " x " +
                std::to_string(boxHeight) + ") has more than the " +
                std::to_string(std::min(limits.canvasPixels, kMaxPixelsFromFile)) +
                " pixels this export may have";
        return false;
    }
    if (limits.sheetColumns != 0) {
        // Repeated indices and frames without a picture take a cell too, so the count is that of
        // the indices. All cells have the size of the widest and the tallest picture.
        const SheetLayout sheet =
            sheetLayout(indices.size(), limits.sheetColumns, static_cast<std::uint32_t>(cellWidth),
                        static_cast<std::uint32_t>(cellHeight));
        if (!withinFileBound(sheet.width, sheet.height)) {
            error = "the sprite sheet (" + std::to_string(sheet.width) + " x " +
                    std::to_string(sheet.height) + ") would be too large";
            return false;
        }
    }
    // The canvas takes four bytes a pixel, the layout renderFrameRgba writes.
    held += boxWidth * boxHeight * 4;
    if (held > kMaxExportPixelBytes) {
        error = "the chosen frames and their canvas hold " + mebibytes(held) +
                " of decoded pixels; an export holds at most " + mebibytes(kMaxExportPixelBytes);
        return false;
    }

    const std::int32_t scheme = img.version == 6 ? palette : 0;
    DecodeCache cache;
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (std::size_t k = 0; k < indices.size(); ++k) {
        const std::int32_t i = indices[k];
        PlacedFrame placed;
        placed.index = i;
        // A link shows its target's picture at the target's base point.
        const std::int32_t target = resolveLink(img, i, 5);
        FrameInfo info;
        if (target >= 0 && frameInfo(img, target, info)) {
            placed.x = info.baseX;
            placed.y = info.baseY;
            // The lookup adds a null entry for targets the first pass skipped for having no size,
            // so these are decoded here as well.
            std::shared_ptr<const PixelMatrix>& picture = shown[target];
            if (!picture) {
                auto decoded = std::make_shared<PixelMatrix>();
                if (!framePixels(img, target, scheme, *decoded, &cache)) {
                    // The message names the chosen frame, even when the damaged one is the link's
                    // target.
                    error = "frame " + std::to_string(i) + " cannot be decoded";
                    return false;
                }
                picture = std::move(decoded);
            }
            placed.picture = picture;
        } else if (PixelMatrix none; !framePixels(img, i, scheme, none, &cache)) {
            // Reached when a link leads nowhere or to no valid record. framePixels gives true for
            // a link that does not resolve, so such a frame stays in the sequence without a
            // picture.
            error = "frame " + std::to_string(i) + " cannot be decoded";
            return false;
        }
        // The box is measured again from the decoded pictures, because the records only set an
        // upper bound: a picture may turn out empty and must not stretch the canvas.
        if (placed.hasPicture()) {
            const PixelMatrix& p = *placed.picture;
            const std::int64_t r = std::int64_t{placed.x} + p.width();
            const std::int64_t b = std::int64_t{placed.y} + p.height();
            left = any ? std::min<std::int64_t>(left, placed.x) : placed.x;
            top = any ? std::min<std::int64_t>(top, placed.y) : placed.y;
            right = any ? std::max(right, r) : r;
            bottom = any ? std::max(bottom, b) : b;
            any = true;
        }
        // Frames without a picture are kept, so entry k of the sequence always belongs to
        // indices[k].
        out.frames.push_back(std::move(placed));
        if (progress) progress(k + 1, indices.size());
    }
    if (!any) {
        error = "none of the chosen frames holds a picture";
        out = FrameSequence{};
        return false;
    }
    const auto width = static_cast<std::uint64_t>(right - left);
    const auto height = static_cast<std::uint64_t>(bottom - top);
    if (!withinFileBound(width, height)) {
        error = "the frames' common canvas is too large";
        out = FrameSequence{};
        return false;
    }
    out.left = static_cast<std::int32_t>(left);
    out.top = static_cast<std::int32_t>(top);
    out.width = static_cast<std::uint32_t>(width);
    out.height = static_cast<std::uint32_t>(height);
    return true;
}

// k must be a valid frame and `rgba` must hold width × height × 4 bytes; neither is checked.
// Clearing the whole buffer first lets a caller reuse it from frame to frame.
void renderFrameRgba(const FrameSequence& sequence, std::size_t k, std::span<std::uint8_t> rgba) {
    std::memset(rgba.data(), 0, rgba.size());
    const PlacedFrame& f = sequence.frames[k];
    if (!f.hasPicture()) return;
    const PixelMatrix& picture = *f.picture;
    // Not negative, because `left` is the smallest x of the frames with pictures: with left -20, a
    // frame at x -5 starts in column 15.
    const std::size_t x0 = static_cast<std::size_t>(f.x - sequence.left);
    const std::size_t y0 = static_cast<std::size_t>(f.y - sequence.top);
    const std::size_t stride = std::size_t{sequence.width} * 4;
    for (std::uint32_t row = 0; row < picture.height(); ++row) {
        std::uint8_t* dest = rgba.data() + (y0 + row) * stride + x0 * 4;
        const std::span<const Argb> source =
            picture.pixels().subspan(std::size_t{row} * picture.width(), picture.width());
        for (const Argb c : source) {
            // Written channel by channel, so the output order does not depend on how Argb lies in
            // memory.
            dest[0] = c.red;
            dest[1] = c.green;
            dest[2] = c.blue;
            dest[3] = c.alpha;
            dest += 4;
        }
    }
}

// Pictures are compared by pointer, not by pixels: two separate frames with equal pixels count as
// different, while two links to one frame at the same place count as the same.
bool sameAsPrevious(const FrameSequence& sequence, std::size_t k) {
    if (k == 0 || k >= sequence.frames.size()) return false;
    const PlacedFrame& a = sequence.frames[k - 1];
    const PlacedFrame& b = sequence.frames[k];
    if (!a.hasPicture() || !b.hasPicture()) return a.hasPicture() == b.hasPicture();
    return a.picture == b.picture && a.x == b.x && a.y == b.y;
}

}  // namespace vantor
