#include "editing/expand_crop.h"

#include <algorithm>
#include <limits>

#include "containers/img_editing.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

namespace {

bool fitsInt32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

bool anyNegative(const Margins& m) {
    return m.left < 0 || m.top < 0 || m.right < 0 || m.bottom < 0;
}

// Frame i's position in the list (negative i counts from the end) and its record.
bool locate(const ImgFile& img, std::int32_t i, std::int32_t& index, FrameInfo& info) {
    const std::int64_t k =
        i < 0 ? std::int64_t{i} + static_cast<std::int64_t>(img.frames.size()) : std::int64_t{i};
    if (k < 0 || !fitsInt32(k) || !frameInfo(img, static_cast<std::int32_t>(k), info)) {
        return false;
    }
    index = static_cast<std::int32_t>(k);
    return true;
}

// The picture of frame i, checked first for a version the edit can write back.
ExpandResult decode(const ImgFile& img, std::int32_t i, DecodeCache* cache, PixelMatrix& picture) {
    if (!canReencodeFrames(img)) return ExpandResult::kCannotEncode;
    // A link that leads nowhere has no picture: it is not turned into an invented one.
    if (!framePixels(img, i, 0, picture, cache) || picture.isEmpty()) {
        return ExpandResult::kUnreadableFrame;
    }
    return ExpandResult::kDone;
}

// Re-encodes the picture as frame i with base point (x, y). The frame is replaced only once
// its data exist, so a failure leaves it as it was.
ExpandResult store(ImgFile& img, std::int32_t i, FrameInfo info, const PixelMatrix& picture,
                   std::int64_t x, std::int64_t y) {
    if (!fitsInt32(x) || !fitsInt32(y)) return ExpandResult::kTooLarge;
    ByteStream data;
    if (!makeFrame(img, picture, info, data)) {
        return img.version == 4 ? ExpandResult::kPaletteOverflow : ExpandResult::kCannotEncode;
    }
    info.baseX = static_cast<std::int32_t>(x);
    info.baseY = static_cast<std::int32_t>(y);
    replaceFrame(img, i, info, data);
    return ExpandResult::kDone;
}

// [from, to] in picture coordinates of a picture starting at `origin`, cut to 0 .. size:
// the first and one-past-last index.
std::pair<std::uint32_t, std::uint32_t> overlap(std::int64_t from, std::int64_t to,
                                                std::int64_t origin, std::uint32_t size) {
    const auto cut = [size](std::int64_t v) {
        return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, size));
    };
    return {cut(from - origin), cut(to + 1 - origin)};
}

}  // namespace

bool canReencodeFrames(const ImgFile& img) {
    return img.version == 2 || img.version == 4 || img.version == 5;
}

FrameBox frameBox(const FrameInfo& info) {
    return {info.baseX, info.baseY, std::int64_t{info.baseX} + info.width - 1,
            std::int64_t{info.baseY} + info.height - 1};
}

bool allFramesBox(const ImgFile& img, FrameBox& box) {
    bool found = false;
    FrameBox all;
    for (const FrameInfo& f : img.frames) {
        if (f.format == kLink) continue;
        const FrameBox b = frameBox(f);
        if (!found) {
            all = b;
            found = true;
            continue;
        }
        all.x1 = std::min(all.x1, b.x1);
        all.y1 = std::min(all.y1, b.y1);
        all.x2 = std::max(all.x2, b.x2);
        all.y2 = std::max(all.y2, b.y2);
    }
    if (found) box = all;
    return found;
}

ExpandResult expandFrame(ImgFile& img, std::int32_t i, const Margins& margins, DecodeCache* cache) {
    std::int32_t index = 0;
    FrameInfo info;
    if (!locate(img, i, index, info)) return ExpandResult::kInvalidFrame;
    if (anyNegative(margins)) return ExpandResult::kNegativeDistance;
    PixelMatrix picture;
    if (const ExpandResult r = decode(img, index, cache, picture); r != ExpandResult::kDone) {
        return r;
    }
    const auto left = static_cast<std::uint32_t>(margins.left);
    const auto top = static_cast<std::uint32_t>(margins.top);
    const auto right = static_cast<std::uint32_t>(margins.right);
    const auto bottom = static_cast<std::uint32_t>(margins.bottom);
    if (!withinFileBound(std::uint64_t{left} + picture.width() + right,
                         std::uint64_t{top} + picture.height() + bottom)) {
        return ExpandResult::kTooLarge;
    }
    PixelMatrix grown;
    expand(grown, picture, top, bottom, left, right);
    return store(img, index, info, grown, std::int64_t{info.baseX} - left,
                 std::int64_t{info.baseY} - top);
}

ExpandResult cropFrame(ImgFile& img, std::int32_t i, const Margins& margins, DecodeCache* cache) {
    std::int32_t index = 0;
    FrameInfo info;
    if (!locate(img, i, index, info)) return ExpandResult::kInvalidFrame;
    if (anyNegative(margins)) return ExpandResult::kNegativeDistance;
    if (std::int64_t{margins.left} + margins.right >= info.width ||
        std::int64_t{margins.top} + margins.bottom >= info.height) {
        return ExpandResult::kCropRemovesAll;
    }
    PixelMatrix picture;
    if (const ExpandResult r = decode(img, index, cache, picture); r != ExpandResult::kDone) {
        return r;
    }
    const auto left = static_cast<std::uint32_t>(margins.left);
    const auto top = static_cast<std::uint32_t>(margins.top);
    PixelMatrix cut;
    crop(cut, picture, top, left, info.height - static_cast<std::uint32_t>(margins.bottom),
         info.width - static_cast<std::uint32_t>(margins.right));
    return store(img, index, info, cut, std::int64_t{info.baseX} + left,
                 std::int64_t{info.baseY} + top);
}

ExpandResult trimFrame(ImgFile& img, std::int32_t i, DecodeCache* cache) {
    std::int32_t index = 0;
    FrameInfo info;
    if (!locate(img, i, index, info)) return ExpandResult::kInvalidFrame;
    PixelMatrix picture;
    if (const ExpandResult r = decode(img, index, cache, picture); r != ExpandResult::kDone) {
        return r;
    }
    const auto [c0, c1] = picture.columnBounds();
    // Visible pixels in a single column count as an empty frame too.
    if (!(c0 < c1)) return ExpandResult::kEmptyFrame;
    const auto [r0, r1] = picture.rowBounds();
    PixelMatrix cut;
    crop(cut, picture, r0, c0, r1 + 1, c1 + 1);
    return store(img, index, info, cut, std::int64_t{info.baseX} + c0,
                 std::int64_t{info.baseY} + r0);
}

ExpandResult reframeFrame(ImgFile& img, std::int32_t i, const FrameRect& rect, DecodeCache* cache) {
    std::int32_t index = 0;
    FrameInfo info;
    if (!locate(img, i, index, info)) return ExpandResult::kInvalidFrame;
    if (rect.x2 < rect.x1 || rect.y2 < rect.y1) return ExpandResult::kRectangleNotOrdered;
    const std::int64_t width = std::int64_t{rect.x2} - rect.x1 + 1;
    const std::int64_t height = std::int64_t{rect.y2} - rect.y1 + 1;
    if (!withinFileBound(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height))) {
        return ExpandResult::kTooLarge;
    }
    PixelMatrix picture;
    if (const ExpandResult r = decode(img, index, cache, picture); r != ExpandResult::kDone) {
        return r;
    }
    // Only the part of the picture inside the rectangle is copied, then placed in it: the work
    // stays the size of the rectangle however far apart the two lie, and pixels are copied, not
    // blended, so translucent ones keep their colours.
    const auto [cl, cr] = overlap(rect.x1, rect.x2, info.baseX, picture.width());
    const auto [ct, cb] = overlap(rect.y1, rect.y2, info.baseY, picture.height());
    PixelMatrix part;
    crop(part, picture, ct, cl, cb, cr);
    const auto left = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(std::int64_t{info.baseX} + cl - rect.x1, 0, width - part.width()));
    const auto top = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
        std::int64_t{info.baseY} + ct - rect.y1, 0, height - part.height()));
    PixelMatrix framed;
    expand(framed, part, top, static_cast<std::uint32_t>(height - top - part.height()), left,
           static_cast<std::uint32_t>(width - left - part.width()));
    return store(img, index, info, framed, rect.x1, rect.y1);
}

}  // namespace vantor
