#include <cstdint>

#include "editing/expand_crop.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

namespace {

// Runs `edit` (frame index, cache) on every frame that is not a link, counting the outcomes.
// A frame that fails is left as it is and the work goes on.
template <typename Edit>
ExpandReport forEachFrame(ImgFile& img, const ExpandProgress& progress, Edit edit) {
    ExpandReport report;
    // Frames of a version-5 IMG often share a texture: it is decoded once.
    DecodeCache cache;
    const auto total = static_cast<std::uint32_t>(img.frames.size());
    for (std::uint32_t i = 0; i < total; ++i) {
        if (img.frames[i].format == kLink) continue;
        switch (edit(static_cast<std::int32_t>(i), &cache)) {
            case ExpandResult::kDone:
                ++report.edited;
                break;
            case ExpandResult::kEmptyFrame:
                ++report.emptyFrames;
                break;
            default:
                ++report.skipped;
                break;
        }
        if (progress) progress(i + 1, total);
    }
    return report;
}

}  // namespace

ExpandReport reframeAllFrames(ImgFile& img, const FrameRect& rect, const ExpandProgress& progress) {
    ExpandReport refused;
    if (rect.x2 < rect.x1 || rect.y2 < rect.y1) {
        refused.result = ExpandResult::kRectangleNotOrdered;
    } else if (!canReencodeFrames(img)) {
        refused.result = ExpandResult::kCannotEncode;
    } else if (!withinFileBound(std::uint64_t(std::int64_t{rect.x2} - rect.x1 + 1),
                                std::uint64_t(std::int64_t{rect.y2} - rect.y1 + 1))) {
        refused.result = ExpandResult::kTooLarge;
    }
    if (refused.result != ExpandResult::kDone) return refused;
    return forEachFrame(img, progress, [&img, &rect](std::int32_t i, DecodeCache* cache) {
        return reframeFrame(img, i, rect, cache);
    });
}

ExpandReport trimAllFrames(ImgFile& img, const ExpandProgress& progress) {
    if (!canReencodeFrames(img)) return {ExpandResult::kCannotEncode};
    return forEachFrame(img, progress, [&img](std::int32_t i, DecodeCache* cache) {
        return trimFrame(img, i, cache);
    });
}

}  // namespace vantor
