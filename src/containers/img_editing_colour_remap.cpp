// Palette edits that keep the picture: the palette positions stored in the frames follow the
// colours they named.

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <utility>

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "containers/img_editing_internal.h"

namespace vantor {
namespace {

// Where each stored palette position goes.
using PositionMap = std::array<std::uint8_t, 256>;

PositionMap unchangedPositions() {
    PositionMap map{};
    std::iota(map.begin(), map.end(), std::uint8_t{0});
    return map;
}

// The palette positions of `img` follow `map` in every plain frame. A frame whose data does not
// inflate shows nothing and is left as it is. The number of pixels on `counted` before.
std::uint64_t remapFrames(ImgFile& img, const PositionMap& map, int counted) {
    std::uint64_t hits = 0;
    for (std::size_t j = 0; j < img.frames.size(); ++j) {
        FrameInfo info = img.frames[j];
        if (info.format >= kLink) continue;
        const auto at = static_cast<std::int32_t>(j);
        ByteStream stored, raw;
        if (!frameBytes(img, at, stored) ||
            stored.decompressTo(info.compression, raw,
                                static_cast<std::uint64_t>(info.width) * info.height) != 0)
            continue;
        bool changed = false;
        for (std::uint8_t& p : raw.mutableBytes()) {
            if (p == counted) ++hits;
            changed |= map[p] != p;
            p = map[p];
        }
        if (!changed) continue;
        ByteStream data;
        if (info.compression != kCompressionZlib && info.compression != kCompressionZlibTexture)
            data = std::move(raw);
        else if (raw.compressTo(data) != 0)
            continue;
        info.dataSize = static_cast<std::uint32_t>(data.length());
        replaceFrame(img, at, info, data);
    }
    return hits;
}

// Whether the frames' palette positions name colours of exactly one palette, so that moving
// them keeps the picture.
bool positionsFollowOnePalette(const ImgFile& img) {
    return img.version == 4 || (img.version == 6 && img.palettes.size() == 1);
}

std::uint32_t distance(Argb a, Argb b) {
    const auto d = [](int x, int y) { return static_cast<std::uint32_t>((x - y) * (x - y)); };
    return d(a.alpha, b.alpha) + d(a.red, b.red) + d(a.green, b.green) + d(a.blue, b.blue);
}

// The position in `palette` (without c, numbered as after its removal) of the colour nearest
// to colour c; 0 when no other colour is left.
std::uint8_t nearestOther(const Palette& palette, std::size_t c) {
    std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
    std::size_t at = 0;
    const std::size_t limit = std::min<std::size_t>(palette.size(), 257);
    for (std::size_t k = 0; k < limit; ++k) {
        if (k == c) continue;
        const std::size_t after = k > c ? k - 1 : k;
        if (after > 255) break;
        const std::uint32_t d = distance(palette[k], palette[c]);
        if (d < best) {
            best = d;
            at = after;
        }
    }
    return static_cast<std::uint8_t>(at);
}

}  // namespace

std::int64_t removeColorKeepingPicture(ImgFile& img, std::int32_t row, std::int32_t c) {
    if (!positionsFollowOnePalette(img)) return removeColor(img, row, c) ? 0 : -1;
    if (!editableInPlace(img) || img.palettes.empty() ||
        !editing::existingIndex(c, img.palettes.front().size()))
        return -1;
    ImgFile out = img;
    const Palette before = out.palettes.front();
    if (!removeColor(out, row, c)) return -1;
    // Positions past 255 cannot be stored in a frame; those up to it follow their colours.
    if (c > 255) {
        img = std::move(out);
        return 0;
    }
    PositionMap map = unchangedPositions();
    for (int p = c + 1; p < 256; ++p)
        map[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(p - 1);
    map[static_cast<std::size_t>(c)] = nearestOther(before, static_cast<std::size_t>(c));
    const std::uint64_t hits = remapFrames(out, map, c);
    img = std::move(out);
    return static_cast<std::int64_t>(hits);
}

bool moveColor(ImgFile& img, std::int32_t from, std::int32_t to) {
    const bool positionsFollow = img.version == 4 || img.version == 6;
    if (!editableInPlace(img) || img.palettes.empty() || from < 0 || to < 0) return false;
    const auto high = static_cast<std::size_t>(std::max(from, to));
    // A frame stores positions up to 255 only: a colour moved past them could not be followed.
    if (high >= img.palettes.front().size() || (positionsFollow && high > 255)) return false;
    if (from == to) return true;
    std::vector<Palette> palettes = img.palettes;
    // Every colour scheme moves alike, so that each keeps its colours on the same positions.
    for (Palette& p : palettes) {
        if (high >= p.size()) continue;
        const auto a = p.begin() + from, b = p.begin() + to;
        if (from < to)
            std::rotate(a, a + 1, b + 1);
        else
            std::rotate(b, a, a + 1);
    }
    ImgFile out = img;
    editing::commitPalettes(out, std::move(palettes));
    if (positionsFollow) {
        PositionMap map = unchangedPositions();
        for (int p = 0; p < 256; ++p) {
            int q = p;
            if (p == from)
                q = to;
            else if (from < to && p > from && p <= to)
                q = p - 1;
            else if (to < from && p >= to && p < from)
                q = p + 1;
            map[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(q);
        }
        remapFrames(out, map, -1);
    }
    img = std::move(out);
    return true;
}

}  // namespace vantor
