#include "avatar/avatar_compose.h"

#include <algorithm>
#include <mutex>
#include <vector>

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

// Decodes into `storage`'s buffer where it can.
LayerPicture decodeLayer(const AvatarLayer& layer, std::int32_t frame, PixelMatrix storage) {
    const ImgFile& img = *layer.img;
    const std::int32_t palette =
        (img.version == 4 || img.version == 5) ? 0 : std::max(layer.palette, 0);
    FrameInfo info;
    if (frame < 0 || !frameInfo(img, frame, info)) return {};
    std::int32_t shown = frame;
    if (info.format == kLink) {
        shown = resolveLink(img, frame, 5);
        FrameInfo target;
        if (frameInfo(img, shown, target)) info = target;
    }
    if (shown < 0) return {};
    LayerPicture out{std::move(storage), info.baseX, info.baseY};
    // Follows the link itself; leaves the picture empty when it cannot.
    framePixelsReusing(img, shown, palette, out.picture);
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
        // A transparent pixel leaves the canvas as it is in mode 0 and an opaque one replaces
        // it, so only the translucent runs need the blend: sprites are mostly empty around a
        // solid figure.
        std::size_t i = 0;
        while (i < n) {
            const std::uint8_t alpha = top[i].alpha;
            const std::size_t start = i;
            if (alpha == 0 || alpha == 255) {
                while (i < n && top[i].alpha == alpha)
                    ++i;
                if (alpha == 255)
                    std::copy(top.begin() + start, top.begin() + i, bottom.begin() + start);
                continue;
            }
            while (i < n && top[i].alpha != 0 && top[i].alpha != 255)
                ++i;
            blendRow(top.subspan(start, i - start), bottom.subspan(start, i - start), kBlendNormal);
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

PixelMatrix AvatarDrawBuffers::take() {
    const std::scoped_lock guard(lock_);
    if (spare_.empty()) return {};
    PixelMatrix buffer = std::move(spare_.back());
    spare_.pop_back();
    return buffer;
}

void AvatarDrawBuffers::give(PixelMatrix buffer) {
    if (buffer.isEmpty()) return;
    const std::scoped_lock guard(lock_);
    spare_.push_back(std::move(buffer));
}

void composeAvatar(std::span<const AvatarLayer> layers, std::int32_t frame, PixelMatrix& canvas,
                   unsigned threads, AvatarDrawBuffers* buffers) {
    AvatarDrawBuffers ownBuffers;
    AvatarDrawBuffers& pool = buffers != nullptr ? *buffers : ownBuffers;
    canvas.release();
    canvas.allocate(kAvatarCanvasSize, kAvatarCanvasSize);
    std::ranges::fill(canvas.pixels(), kAvatarBackground);
    const std::size_t count = layers.size();
    if (count == 0) return;

    // Item i is the i-th layer from the bottom. A worker never waits for the layers below its
    // own: it leaves its picture in `decoded` and goes on decoding. Whoever finishes the layer
    // due next takes the blender's turn and blends, in order, every layer that is ready; the
    // others see the turn taken and carry on. So the blends go strictly bottom-up while the
    // decoding never stalls.
    std::mutex lock;  // guards decoded, ready, due and blending
    std::vector<LayerPicture> decoded(count);
    std::vector<bool> ready(count, false);
    std::size_t due = 0;    // the lowest layer not blended yet
    bool blending = false;  // a worker holds the blender's turn
    struct NoState {};
    runParallelSteps<NoState>(
        count, threads,
        [&](std::uint64_t item, NoState&) -> std::uint64_t {
            LayerPicture picture = decodeLayer(layers[count - 1 - item], frame, pool.take());
            std::unique_lock guard(lock);
            decoded[item] = std::move(picture);
            ready[item] = true;
            if (blending || item != due) return 1;
            blending = true;
            while (due < count && ready[due]) {
                LayerPicture next = std::move(decoded[due]);
                guard.unlock();
                blendLayer(next, canvas);  // only the blender touches the canvas
                pool.give(std::move(next.picture));
                guard.lock();
                ++due;
            }
            blending = false;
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
