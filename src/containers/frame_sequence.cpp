#include "containers/frame_sequence.h"

#include <algorithm>
#include <cstring>

#include "containers/frame_access.h"

namespace vantor {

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
    for (std::int64_t i = range.first; i <= last; i += range.step)
        out.push_back(static_cast<std::int32_t>(i));
    return true;
}

bool collectFrames(const ImgFile& img, std::span<const std::int32_t> indices, std::int32_t palette,
                   FrameSequence& out, std::string& error,
                   const std::function<void(std::size_t, std::size_t)>& progress) {
    out = FrameSequence{};
    if (indices.empty()) {
        error = "no frame chosen";
        return false;
    }
    if (img.version == 6 &&
        (palette < 0 || static_cast<std::size_t>(palette) >= img.palettes.size())) {
        error = "colour scheme " + std::to_string(palette) + " does not exist (the IMG has " +
                std::to_string(img.palettes.size()) + ")";
        return false;
    }
    const std::int32_t scheme = img.version == 6 ? palette : 0;
    TextureCache cache;
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (std::size_t k = 0; k < indices.size(); ++k) {
        const std::int32_t i = indices[k];
        if (i < 0 || static_cast<std::size_t>(i) >= img.frames.size()) {
            error = "frame " + std::to_string(i) + " does not exist";
            return false;
        }
        PlacedFrame placed;
        placed.index = i;
        if (!framePixels(img, i, scheme, placed.picture, &cache)) {
            error = "frame " + std::to_string(i) + " cannot be decoded";
            return false;
        }
        // A link shows its target's picture at the target's base point.
        FrameInfo shown;
        const std::int32_t target = resolveLink(img, i, 5);
        if (target >= 0 && frameInfo(img, target, shown)) {
            placed.x = shown.baseX;
            placed.y = shown.baseY;
        }
        const PixelMatrix& p = placed.picture;
        if (!p.isEmpty() && p.width() != 0 && p.height() != 0) {
            const std::int64_t r = std::int64_t{placed.x} + p.width();
            const std::int64_t b = std::int64_t{placed.y} + p.height();
            left = any ? std::min<std::int64_t>(left, placed.x) : placed.x;
            top = any ? std::min<std::int64_t>(top, placed.y) : placed.y;
            right = any ? std::max(right, r) : r;
            bottom = any ? std::max(bottom, b) : b;
            any = true;
        }
        out.frames.push_back(std::move(placed));
        if (progress) progress(k + 1, indices.size());
    }
    if (!any) {
        error = "none of the chosen frames holds a picture";
        out = FrameSequence{};
        return false;
    }
    if (!withinFileBound(static_cast<std::uint64_t>(right - left),
                         static_cast<std::uint64_t>(bottom - top))) {
        error = "the frames' common canvas is too large";
        out = FrameSequence{};
        return false;
    }
    out.left = static_cast<std::int32_t>(left);
    out.top = static_cast<std::int32_t>(top);
    out.width = static_cast<std::uint32_t>(right - left);
    out.height = static_cast<std::uint32_t>(bottom - top);
    return true;
}

void renderFrameRgba(const FrameSequence& sequence, std::size_t k, std::span<std::uint8_t> rgba) {
    std::memset(rgba.data(), 0, rgba.size());
    const PlacedFrame& f = sequence.frames[k];
    if (f.picture.isEmpty()) return;
    const std::size_t x0 = static_cast<std::size_t>(f.x - sequence.left);
    const std::size_t y0 = static_cast<std::size_t>(f.y - sequence.top);
    const std::size_t stride = std::size_t{sequence.width} * 4;
    for (std::uint32_t row = 0; row < f.picture.height(); ++row) {
        std::uint8_t* dest = rgba.data() + (y0 + row) * stride + x0 * 4;
        const std::span<const Argb> source =
            f.picture.pixels().subspan(std::size_t{row} * f.picture.width(), f.picture.width());
        for (const Argb c : source) {
            dest[0] = c.red;
            dest[1] = c.green;
            dest[2] = c.blue;
            dest[3] = c.alpha;
            dest += 4;
        }
    }
}

}  // namespace vantor
