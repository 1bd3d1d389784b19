#include "editing/mix_merge.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "pixels/blend_mode.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

namespace {

// The merge follows links with this step limit, one less than the canvas uses.
constexpr int kLinkSteps = 4;

struct Layer {
    ImgFile img;
    DecodeCache textures;  // each texture of a version-5 layer decoded once for all frames
};

// Layer frame f as it takes part in merged frame f: its record and its decoded picture.
struct Contribution {
    FrameInfo info;
    PixelMatrix picture;
};

// Draws the layer frame's picture into the result at its place in the box, each pixel blended
// once over what lies below. A picture larger than its record says is cut to the record's size,
// which is what the box made room for.
void drawContribution(const Contribution& c, std::int64_t minX, std::int64_t minY,
                      PixelMatrix& result) {
    const PixelMatrix& picture = c.picture;
    const auto x = static_cast<std::size_t>(c.info.baseX - minX);
    const auto y = static_cast<std::size_t>(c.info.baseY - minY);
    const std::size_t columns = std::min(picture.width(), c.info.width);
    const std::size_t rows = std::min(picture.height(), c.info.height);
    const std::span<const Argb> source = picture.pixels();
    const std::span<Argb> target = result.pixels();
    for (std::size_t r = 0; r < rows; ++r) {
        blendRow(source.subspan(r * picture.width(), columns),
                 target.subspan((y + r) * result.width() + x, columns), kBlendNormal);
    }
}

}  // namespace

MergeResult mergeMixPlan(const NpkPack& pack, ImgFile& merged, const MergeProgress& progress,
                         std::int32_t* failedFrame, std::vector<MergePlaceholder>* placeholders) {
    const auto leftOut = [placeholders](std::int32_t f, std::size_t layer,
                                        MergePlaceholder::Reason reason) {
        if (placeholders) placeholders->push_back({f, static_cast<std::uint32_t>(layer), reason});
    };
    const std::uint32_t n = pack.count();
    if (n == 0) return MergeResult::kNoEntries;

    // An entry that is not an IMG stays an empty layer without frames.
    std::vector<Layer> layers(n);
    std::uint32_t t = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        pack.loadEntryImg(i, layers[i].img);
        t = std::max(t, static_cast<std::uint32_t>(layers[i].img.frames.size()));
    }
    createImg(merged, 2);

    std::vector<Contribution> contributions;
    for (std::uint32_t step = 0; step < t; ++step) {
        if (progress) progress(step + 1, t);
        const auto f = static_cast<std::int32_t>(step);

        contributions.clear();
        std::optional<FrameInfo> area;  // record of the last layer that has a frame f
        for (std::size_t l = 0; l < layers.size(); ++l) {
            Layer& layer = layers[l];
            FrameInfo info;
            if (!frameInfo(layer.img, f, info)) continue;
            std::int32_t shown = f;
            if (info.format == kLink) {
                shown = resolveLink(layer.img, f, kLinkSteps);
                if (shown < 0 || !frameInfo(layer.img, shown, info)) {
                    leftOut(f, l, MergePlaceholder::Reason::kBrokenLink);
                    continue;
                }
            }
            area = info;
            const std::uint64_t pixels = std::uint64_t{info.width} * info.height;
            // Placeholders show nothing; a size no picture can have shows nothing either.
            if (pixels <= 1) continue;
            if (!withinFileBound(info.width, info.height)) {
                leftOut(f, l, MergePlaceholder::Reason::kTooLarge);
                continue;
            }
            // Decoded before the box is made: a frame that cannot be (a damaged one) takes no
            // room in it.
            Contribution c{info, PixelMatrix()};
            if (!framePixels(layer.img, shown, 0, c.picture, &layer.textures) ||
                c.picture.isEmpty()) {
                leftOut(f, l, MergePlaceholder::Reason::kUnreadable);
                continue;
            }
            contributions.push_back(std::move(c));
        }

        FrameInfo info = area.value_or(FrameInfo{});
        ByteStream data;
        if (contributions.empty()) {
            makeBlankFrame(2, data, info);
            appendFrame(merged, info, data);
            continue;
        }

        std::int64_t minX = 100000, minY = 100000, maxX = -100000, maxY = -100000;
        for (const Contribution& c : contributions) {
            minX = std::min<std::int64_t>(minX, c.info.baseX);
            minY = std::min<std::int64_t>(minY, c.info.baseY);
            maxX = std::max<std::int64_t>(maxX, std::int64_t{c.info.baseX} + c.info.width - 1);
            maxY = std::max<std::int64_t>(maxY, std::int64_t{c.info.baseY} + c.info.height - 1);
        }
        const auto width = static_cast<std::uint64_t>(maxX - minX + 1);
        const auto height = static_cast<std::uint64_t>(maxY - minY + 1);
        if (!withinFileBound(width, height)) {
            if (failedFrame) *failedFrame = f;
            return MergeResult::kPictureTooLarge;
        }

        PixelMatrix result;
        result.allocate(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
        for (const Contribution& c : contributions)
            drawContribution(c, minX, minY, result);

        info.baseX = static_cast<std::int32_t>(minX);
        info.baseY = static_cast<std::int32_t>(minY);
        // Version 2 fails only when zlib cannot get memory for the compression.
        if (!makeFrame(merged, result, info, data)) throw std::bad_alloc();
        appendFrame(merged, info, data);
    }
    return MergeResult::kDone;
}

MergeResult appendMixedImg(NpkPack& pack, const MergeProgress& progress, std::int32_t* failedFrame,
                           std::vector<MergePlaceholder>* placeholders) {
    ImgFile merged;
    const MergeResult result = mergeMixPlan(pack, merged, progress, failedFrame, placeholders);
    if (result != MergeResult::kDone) return result;
    return pack.appendImg(merged, kMixedImgName) ? MergeResult::kDone
                                                 : MergeResult::kArchiveTooLarge;
}

}  // namespace vantor
