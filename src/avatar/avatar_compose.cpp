#include "avatar/avatar_compose.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "containers/frame_access.h"
#include "containers/npk_pack.h"
#include "containers/parallel_steps.h"
#include "pixels/blend_mode.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

namespace {

constexpr std::string_view kTnMarker = "(tn)";

// Picture and base point of one layer's frame.
struct LayerPicture {
    PixelMatrix picture;
    std::int32_t baseX = 0;
    std::int32_t baseY = 0;
};

LayerPicture decodeLayer(const AvatarLayer& layer, std::int32_t frame) {
    LayerPicture out;
    const ImgFile& img = *layer.img;
    const std::int32_t palette =
        (img.version == 4 || img.version == 5) ? 0 : std::max(layer.palette, 0);
    FrameInfo info;
    if (frame < 0 || !frameInfo(img, frame, info)) return out;
    std::int32_t shown = frame;
    if (info.format == kLink) {
        shown = resolveLink(img, frame, 5);
        FrameInfo target;
        if (frameInfo(img, shown, target)) info = target;
    }
    if (shown < 0) return out;
    // framePixels follows the link itself; it leaves the picture empty when it cannot.
    if (!framePixels(img, shown, palette, out.picture)) out.picture.release();
    out.baseX = info.baseX;
    out.baseY = info.baseY;
    return out;
}

// Blends the picture over the drawing area of the canvas, placed by its base point.
void blendLayer(const LayerPicture& layer, PixelMatrix& canvas) {
    const PixelMatrix& p = layer.picture;
    if (p.isEmpty()) return;
    const std::int64_t size = kAvatarDrawSize;
    const std::int64_t x0 = std::max<std::int64_t>(0, layer.baseX);
    const std::int64_t x1 = std::min<std::int64_t>(size, std::int64_t{layer.baseX} + p.width());
    const std::int64_t y0 = std::max<std::int64_t>(0, layer.baseY);
    const std::int64_t y1 = std::min<std::int64_t>(size, std::int64_t{layer.baseY} + p.height());
    if (x0 >= x1) return;
    for (std::int64_t y = y0; y < y1; ++y) {
        const auto v = static_cast<std::uint32_t>(y - layer.baseY);
        const auto u = static_cast<std::size_t>(x0 - layer.baseX);
        const auto n = static_cast<std::size_t>(x1 - x0);
        const std::span<const Argb> top = p.pixels().subspan(std::size_t{v} * p.width() + u, n);
        const std::span<Argb> bottom = canvas.pixels().subspan(
            static_cast<std::size_t>(y) * canvas.width() + static_cast<std::size_t>(x0), n);
        // A transparent pixel leaves the canvas as it is in mode 0, so only the runs of visible
        // pixels are blended: sprites are mostly empty around the figure.
        std::size_t i = 0;
        while (i < n) {
            while (i < n && top[i].alpha == 0)
                ++i;
            const std::size_t start = i;
            while (i < n && top[i].alpha != 0)
                ++i;
            if (i > start)
                blendRow(top.subspan(start, i - start), bottom.subspan(start, i - start),
                         kBlendNormal);
        }
    }
}

}  // namespace

bool findAvatarEntry(const NpkPack& archive, std::string_view text, std::uint32_t& index) {
    return text.starts_with(kTnMarker) ? archive.findEntry(text, index)
                                       : archive.findEntryExcluding(text, kTnMarker, index);
}

std::vector<AvatarLayer> collectAvatarLayers(const AvatarChoice& choice, unsigned threads,
                                             std::span<const AvatarLayer> reuse) {
    // The entries first (names only), then the IMGs not at hand read and parsed on several
    // threads.
    std::vector<AvatarLayer> found;
    for (const AvatarLayerRow& row : avatarLayerTable()) {
        const std::size_t k = static_cast<std::size_t>(row.part - 1);
        const std::shared_ptr<const NpkPack>& archive = choice.archives[k];
        const std::string& label = choice.labels[k];
        if (archive == nullptr || label.empty()) continue;
        std::string text = label;
        if (row.letter != '\0') text += row.letter;
        std::uint32_t index = 0;
        if (!findAvatarEntry(*archive, text, index)) continue;
        AvatarLayer layer{nullptr, archive->entry(index).name, choice.palettes[k], archive, index};
        const auto same = std::ranges::find_if(reuse, [&](const AvatarLayer& l) {
            return l.archive == archive && l.index == index && l.img;
        });
        if (same != reuse.end()) layer.img = same->img;
        found.push_back(std::move(layer));
    }
    struct NoState {};
    runParallelSteps<NoState>(
        found.size(), threads,
        [&](std::uint64_t i, NoState&) -> std::uint64_t {
            if (found[i].img) return 1;
            auto img = std::make_shared<ImgFile>();
            if (found[i].archive->loadEntryImg(found[i].index, *img)) found[i].img = std::move(img);
            return 1;
        },
        [](std::uint64_t) {});
    std::erase_if(found, [](const AvatarLayer& l) { return !l.img; });
    return found;
}

void composeAvatar(std::span<const AvatarLayer> layers, std::int32_t frame, PixelMatrix& canvas,
                   unsigned threads) {
    canvas.release();
    canvas.allocate(kAvatarCanvasSize, kAvatarCanvasSize);
    std::ranges::fill(canvas.pixels(), kAvatarBackground);
    const std::size_t count = layers.size();
    if (count == 0) return;

    // Item i is the i-th layer from the bottom. Items are handed out in rising order and a
    // worker ends its item before it takes another, so the item a worker waits for is always
    // held by a running worker: the blends go bottom-up without a deadlock.
    std::mutex lock;
    std::condition_variable turn;
    std::uint64_t blended = 0;  // items blended so far
    bool failed = false;        // a worker ran out of memory: the others stop waiting
    struct NoState {};
    runParallelSteps<NoState>(
        count, threads,
        [&](std::uint64_t item, NoState&) -> std::uint64_t {
            LayerPicture picture;
            try {
                picture = decodeLayer(layers[count - 1 - item], frame);
            } catch (...) {
                const std::scoped_lock guard(lock);
                failed = true;
                turn.notify_all();
                throw;
            }
            std::unique_lock guard(lock);
            turn.wait(guard, [&] { return blended == item || failed; });
            if (failed) return 0;
            guard.unlock();
            // Only this worker's item is due: the canvas is its own until it hands on.
            blendLayer(picture, canvas);
            guard.lock();
            ++blended;
            turn.notify_all();
            return 1;
        },
        [](std::uint64_t) {});
}

void scaleNearest(const PixelMatrix& picture, std::uint32_t factor, PixelMatrix& out) {
    out.release();
    factor = std::max<std::uint32_t>(factor, 1);
    if (picture.isEmpty()) return;
    out.allocate(picture.width() * factor, picture.height() * factor);
    for (std::uint32_t y = 0; y < out.height(); ++y) {
        for (std::uint32_t x = 0; x < out.width(); ++x)
            out.at(y, x) = picture.at(y / factor, x / factor);
    }
}

}  // namespace vantor
