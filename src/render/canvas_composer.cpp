/*
 * Turns a snapshot of the window's state into one finished pixel matrix, for a single frame or
 * texture or for a stack of mix layers. Each draw first works out from the frame and texture
 * records where its content will land, sizes and fills the background to suit, and only then
 * decodes pictures and blends them in through composeAt. The bounds functions and the draw
 * functions must therefore choose the same picture and the same placement, or content is cut off
 * at the canvas edge. Frame and texture draws may share decoded pictures through a cache, whereas
 * the mix view decodes its layers on each call. No state is kept here between calls.
 */
#include "render/canvas_composer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

#include "containers/frame_access.h"
#include "io/ui_text.h"

namespace vantor {

namespace {

constexpr Argb kIndexBlue{255, 0, 0, 255};
constexpr Argb kOutlineWhite{255, 255, 255, 255};

// Packs a colour into one integer for use as a map key, alpha in the top byte: kIndexBlue becomes
// 0xFF0000FF. Alpha is part of the key, so equal colours with different alpha are different keys.
constexpr std::uint32_t key(Argb c) {
    return std::uint32_t{c.alpha} << 24 | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 |
           c.blue;
}

// Where a picture's top-left pixel lands: at the origin, at the origin shifted by a base point,
// or at the canvas corner.
struct Placement {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

Placement atOrigin(const CanvasSnapshot& s, bool placed) {
    return placed ? Placement{s.originX, s.originY} : Placement{};
}

// The origin is widened to 64 bits before the base point is added, so a large origin cannot
// overflow the sum.
Placement atBasePoint(std::int32_t originX, std::int32_t originY, const FrameInfo& f, bool placed) {
    if (!placed) return {};
    return {std::int64_t{originX} + f.baseX, std::int64_t{originY} + f.baseY};
}

// Lets the draw code work without null checks: a null pointer reads as one shared empty IMG.
// Otherwise the reference lives only as long as the snapshot's pointer holds the IMG.
const ImgFile& imgOf(const std::shared_ptr<const ImgFile>& img) {
    static const ImgFile kEmpty;
    return img ? *img : kEmpty;
}

// `a` grown to take in the w × h rectangle at `at`, cut to x, y >= 0.
void include(CanvasBounds& a, Placement at, std::int64_t w, std::int64_t h) {
    // A 30 × 20 picture at (-10, 5) gives [0, 20) × [5, 25). One wholly left of or above the
    // canvas collapses to zero width or height and adds nothing.
    CanvasBounds b{std::max<std::int64_t>(at.x, 0), std::max<std::int64_t>(at.y, 0),
                   std::max<std::int64_t>(at.x + w, 0), std::max<std::int64_t>(at.y + h, 0)};
    if (b.empty()) return;
    // An empty `a` is replaced, not merged: its zero left and top would otherwise win both
    // minimums and stretch the result to the corner.
    if (a.empty()) {
        a = b;
        return;
    }
    a = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
         std::max(a.bottom, b.bottom)};
}

// The record of the frame `frame` leads to (links followed); false for none or a dead link.
bool shownFrame(const ImgFile& img, std::int32_t frame, FrameInfo& f) {
    return frame >= 0 && frameInfo(img, resolveLink(img, frame, 5), f) && f.format != kLink;
}

void includeTexture(CanvasBounds& a, const ImgFile& img, std::int64_t texture, Placement at) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (texture < 0 || static_cast<std::size_t>(texture) >= img.textures.size()) return;
    const TextureInfo& t = img.textures[static_cast<std::size_t>(texture)];
    include(a, at, t.width, t.height);
}

// The canvas size filled with the background, plain or a checkerboard; a buffer of that size
// already there is reused.
void fillBackground(PixelMatrix& out, std::uint32_t width, std::uint32_t height,
                    bool checkerboard) {
    if (out.width() != width || out.height() != height) out.release();
    out.allocate(width, height);
    // The fill is needed on each draw because a reused buffer still holds the previous picture.
    std::ranges::fill(out.pixels(), kCanvasBackground);
    if (!checkerboard) return;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::span<Argb> row = out.pixels().subspan(std::size_t{y} * width, width);
        // Shifts every second band of rows by one square: in rows 0 to 7 the light squares start
        // at x = 0, 16, 32, in rows 8 to 15 at x = 8, 24, 40.
        const std::uint32_t phase = (y / kCanvasCheckerSquare) % 2;
        for (std::uint32_t x = phase * kCanvasCheckerSquare; x < width;
             x += 2 * kCanvasCheckerSquare) {
            // The last square is cut at the row's end: with width 20, the one starting at 16 stops
            // at 20.
            const std::uint32_t end = std::min(x + kCanvasCheckerSquare, width);
            std::fill(row.begin() + x, row.begin() + end, kCanvasCheckerLight);
        }
    }
}

using Decode = std::function<bool(PixelMatrix&)>;

// The picture of `key`: from the cache when there is one, else decoded now; nullptr when it does
// not decode or is empty.
std::shared_ptr<const PixelMatrix> pictureOf(DecodedFrameCache* cache, const PictureKey& key,
                                             const Decode& decode) {
    // `key` matters only when there is a cache. Either way the result is shared and const, so a
    // caller that wants to alter pixels must take a copy.
    if (cache) return cache->get(key, decode);
    auto picture = std::make_shared<PixelMatrix>();
    if (!decode(*picture) || picture->isEmpty()) return nullptr;
    return picture;
}

std::shared_ptr<const PixelMatrix> framePicture(DecodedFrameCache* cache, const ImgFile& img,
                                                ImgRef ref, std::int32_t frame,
                                                std::int32_t scheme) {
    return pictureOf(cache, {ref, PictureKind::kFrame, frame, scheme},
                     [&](PixelMatrix& out) { return framePixels(img, frame, scheme, out); });
}

std::shared_ptr<const PixelMatrix> texturePicture(DecodedFrameCache* cache, const ImgFile& img,
                                                  ImgRef ref, std::int32_t texture) {
    // Texture decoding takes no colour scheme, so the key's scheme is fixed at 0 and each texture
    // has one entry whatever scheme is selected.
    return pictureOf(cache, {ref, PictureKind::kTexture, texture, 0},
                     [&](PixelMatrix& out) { return texturePixels(img, texture, out); });
}

// Fills the clipped rectangle [x, x + w) × [y, y + h) of `canvas`.
void fillRect(PixelMatrix& canvas, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
              Argb colour) {
    // A rectangle wholly outside the canvas leaves a start at or past its end, and the loops then
    // do nothing.
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(x + w, canvas.width());
    const std::int64_t y1 = std::min<std::int64_t>(y + h, canvas.height());
    for (std::int64_t row = y0; row < y1; ++row)
        for (std::int64_t col = x0; col < x1; ++col)
            canvas.at(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(col)) = colour;
}

// A one-pixel frame on the edges of the e × e square at (x, y).
void outlineSquare(PixelMatrix& canvas, std::int64_t x, std::int64_t y, std::int64_t e) {
    // The corners are painted twice, which is harmless because fillRect overwrites instead of
    // blending. For e = 0 each of the four rectangles has a zero side and nothing is drawn.
    fillRect(canvas, x, y, e, 1, kOutlineWhite);
    fillRect(canvas, x, y + e - 1, e, 1, kOutlineWhite);
    fillRect(canvas, x, y, 1, e, kOutlineWhite);
    fillRect(canvas, x + e - 1, y, 1, e, kOutlineWhite);
}

// Draws one row of swatches per palette, the last palette at the bottom, each row flush with the
// right edge. Positions are measured from the snapshot's width and height, not from the matrix,
// which may have been grown to hold the content.
void drawPaletteStrip(const CanvasSnapshot& s, PixelMatrix& canvas) {
    const std::vector<Palette>& palettes = imgOf(s.img).palettes;
    if (palettes.empty()) return;
    // The first palette sets the swatch size for all rows: 256 colours on a width of 800 give 800
    // / 256 = 3, so its row starts at 800 - 3 * 256 = 32.
    const std::int64_t e = paletteSwatchSize(s.width, palettes.front().size());
    const auto g = static_cast<std::int64_t>(palettes.size());
    const std::int64_t wc = s.width;
    const std::int64_t hc = s.height;
    for (std::int64_t p = 0; p < g; ++p) {
        const Palette& palette = palettes[static_cast<std::size_t>(p)];
        const auto n = static_cast<std::int64_t>(palette.size());
        // With hc = 400, e = 10 and two palettes, row 0 starts at 380 and row 1 at 390.
        const std::int64_t y = hc - e * (g - p);
        for (std::int64_t c = 0; c < n; ++c)
            fillRect(canvas, wc - e * (n - c), y, e, e, palette[static_cast<std::size_t>(c)]);
        if (p == s.scheme && s.colorMark >= 0 && s.colorMark < n)
            outlineSquare(canvas, wc - e * (n - s.colorMark), y, e);
    }
}

// DDS reference mode: the whole texture of frame s, faint outside the frame's rectangle.
void drawDdsReference(const CanvasSnapshot& s, PixelMatrix& canvas, DecodedFrameCache* cache) {
    const ImgFile& img = imgOf(s.img);
    FrameInfo f;
    const std::int32_t shown = resolveLink(img, s.frame, 5);
    if (!frameInfo(img, shown, f) || f.format == kLink) return;
    // The key holds the frame, not its texture: two frames on the same texture have different
    // rectangles and so need different faded pictures. Using the resolved index lets a link share
    // the entry of its target.
    const auto texture = pictureOf(
        cache, {s.imgRef, PictureKind::kTextureReference, shown, 0}, [&](PixelMatrix& out) {
            if (!texturePixels(img, static_cast<std::int32_t>(f.textureIndex), out)) return false;
            for (std::uint32_t y = 0; y < out.height(); ++y) {
                const bool rowInside = y >= f.top && y < f.bottom;
                for (std::uint32_t x = 0; x < out.width(); ++x) {
                    // The right and bottom edges are exclusive. The division is integral, so alpha
                    // 255 becomes 63. `out` is the matrix being built for the cache entry, so the
                    // texture's own kTexture entry is not affected.
                    if (!rowInside || x < f.left || x >= f.right) out.at(y, x).alpha /= 4;
                }
            }
            return true;
        });
    if (!texture) return;
    const Placement at = atOrigin(s, s.relativeDisplay);
    composeAt(canvas, *texture, at.x, at.y, s.blendMode);
}

// Compare mode: the same-numbered frame of the comparison IMG, faint, at its own base point.
void drawCompareFrame(const CanvasSnapshot& s, PixelMatrix& canvas, DecodedFrameCache* cache) {
    const ImgFile& img = imgOf(s.compareImg);
    // The comparison IMG may have fewer frames than the current one, in which case nothing is
    // drawn. Links are then followed inside the comparison IMG.
    if (s.frame < 0 || static_cast<std::size_t>(s.frame) >= img.frames.size()) return;
    const std::int32_t shown = resolveLink(img, s.frame, 5);
    FrameInfo f;
    if (!frameInfo(img, shown, f) || f.format == kLink) return;
    // Kept faint in the cache: a redraw then only blends.
    const auto picture =
        pictureOf(cache, {s.compareRef, PictureKind::kFaintFrame, shown, 0}, [&](PixelMatrix& out) {
            if (!framePixels(img, shown, 0, out)) return false;
            for (Argb& p : out.pixels()) {
                if (p.alpha > 127) p.alpha = 79;
            }
            return true;
        });
    if (!picture) return;
    // Placement is unconditional because composeFrameCanvas calls this only with relativeDisplay
    // on.
    const Placement at = atBasePoint(s.originX, s.originY, f, true);
    composeAt(canvas, *picture, at.x, at.y, s.blendMode);
}

// Expects a frame number that is not negative, which composeFrameCanvas checks first. A dead link
// or a failed decode leaves the canvas as it was.
void drawCurrentFrame(const CanvasSnapshot& s, PixelMatrix& canvas, DecodedFrameCache* cache) {
    const ImgFile& img = imgOf(s.img);
    const std::int32_t shown = resolveLink(img, s.frame, 5);
    FrameInfo f;
    if (!frameInfo(img, shown, f) || f.format == kLink) return;
    const auto picture = framePicture(cache, img, s.imgRef, shown, s.scheme);
    if (!picture) return;
    const Placement at = atBasePoint(s.originX, s.originY, f, s.relativeDisplay);
    const std::uint32_t version = img.version;
    if (s.indexDisplay && (version == 4 || version == 6)) {
        // Version 4 uses its first palette, version 6 the one of the selected scheme. A negative
        // scheme becomes a huge index, fails the range check below, and the frame is drawn in its
        // normal colours.
        const std::size_t p = version == 4 ? 0 : static_cast<std::size_t>(s.scheme);
        if (p < img.palettes.size()) {
            PixelMatrix recoloured = *picture;  // the cached picture keeps its colours
            indexRecolor(recoloured, img.palettes[p], s.selectedColors);
            composeAt(canvas, recoloured, at.x, at.y, s.blendMode);
            return;
        }
    }
    composeAt(canvas, *picture, at.x, at.y, s.blendMode);
}

// Must run before any drawing, as it sets the size of `out` and overwrites all its pixels.
void fillPicture(const CanvasSnapshot& s, PixelMatrix& out) {
    const auto [w, h] = canvasPictureSize(s.width, s.height, canvasContentBounds(s));
    fillBackground(out, w, h, s.checkerboard);
}

bool composeFrameCanvas(const CanvasSnapshot& s, PixelMatrix& out, DecodedFrameCache* cache) {
    // Tested before fillPicture, so that `out` is still untouched when false is returned.
    if (s.frame < 0) return false;
    fillPicture(s, out);
    const std::uint32_t version = imgOf(s.img).version;
    // The strip goes in first, so frames that reach the corner are blended over it.
    if (version == 4 || version == 6) drawPaletteStrip(s, out);
    // The reference view replaces both the comparison and the current frame.
    if (s.ddsRefDisplay && version == 5) {
        drawDdsReference(s, out, cache);
        return true;
    }
    // The comparison frame is drawn before the current one, which therefore lies on top.
    if (s.compareDisplay && s.relativeDisplay) drawCompareFrame(s, out, cache);
    drawCurrentFrame(s, out, cache);
    return true;
}

bool composeTextureCanvas(const CanvasSnapshot& s, PixelMatrix& out, DecodedFrameCache* cache) {
    if (s.texture < 0) return false;
    fillPicture(s, out);
    // A texture that does not decode still leaves a freshly painted background, and the draw
    // counts as done.
    if (const auto texture = texturePicture(cache, imgOf(s.img), s.imgRef, s.texture)) {
        const Placement at = atOrigin(s, s.relativeDisplay);
        composeAt(out, *texture, at.x, at.y, s.blendMode);
    }
    return true;
}

}  // namespace

// Follows the same branches as the draw functions: texture, then DDS reference, then comparison
// and current frame. A change to where one of those draws needs the same change here.
CanvasBounds canvasContentBounds(const CanvasSnapshot& s) {
    CanvasBounds bounds;
    const ImgFile& img = imgOf(s.img);
    if (s.content == 1) {
        if (s.texture >= 0) includeTexture(bounds, img, s.texture, atOrigin(s, s.relativeDisplay));
        return bounds;
    }
    FrameInfo f;
    if (!shownFrame(img, s.frame, f)) return bounds;
    if (s.ddsRefDisplay && img.version == 5) {
        includeTexture(bounds, img, f.textureIndex, atOrigin(s, s.relativeDisplay));
        return bounds;
    }
    FrameInfo c;
    const ImgFile& compare = imgOf(s.compareImg);
    // The cast is sound because shownFrame above has already turned away negative frame numbers.
    if (s.compareDisplay && s.relativeDisplay &&
        static_cast<std::size_t>(s.frame) < compare.frames.size() &&
        shownFrame(compare, s.frame, c))
        include(bounds, atBasePoint(s.originX, s.originY, c, true), c.width, c.height);
    include(bounds, atBasePoint(s.originX, s.originY, f, s.relativeDisplay), f.width, f.height);
    return bounds;
}

// The result is the union over all layers; a layer without this frame, or with a dead link there,
// adds nothing.
CanvasBounds mixContentBounds(const MixSnapshot& s) {
    CanvasBounds bounds;
    for (const ImgFile& layer : s.layers) {
        FrameInfo f;
        if (shownFrame(layer, s.frame, f))
            include(bounds, atBasePoint(s.originX, s.originY, f, s.relativeDisplay), f.width,
                    f.height);
    }
    return bounds;
}

std::pair<std::uint32_t, std::uint32_t> canvasPictureSize(std::uint32_t width, std::uint32_t height,
                                                          const CanvasBounds& content) {
    // Never shrinks a side. For a side of 800, a reach of 1000 gives 1000 and a reach of 5000
    // gives 4096; a side already above the limit, say 5000, stays 5000.
    const auto grow = [](std::uint32_t side, std::int64_t reach) {
        const std::int64_t wanted = std::max<std::int64_t>(side, reach);
        return static_cast<std::uint32_t>(
            std::min<std::int64_t>(wanted, std::max(side, kMaxCanvasSide)));
    };
    if (content.empty()) return {width, height};
    return {grow(width, content.right), grow(height, content.bottom)};
}

void composeAt(PixelMatrix& canvas, const PixelMatrix& picture, std::int64_t x, std::int64_t y,
               BlendMode mode) {
    if (canvas.isEmpty() || picture.isEmpty()) return;
    // With x = -10 and a picture 30 wide, x0 is 0 and x1 is 20, so 20 pixels per row are blended,
    // starting at picture column 10.
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(x + picture.width(), canvas.width());
    const std::int64_t y1 = std::min<std::int64_t>(y + picture.height(), canvas.height());
    // Must come before `count`, since a negative difference would wrap to a huge size.
    if (x0 >= x1 || y0 >= y1) return;
    const auto count = static_cast<std::size_t>(x1 - x0);
    const std::span<const Argb> top = picture.pixels();
    const std::span<Argb> bottom = canvas.pixels();
    for (std::int64_t row = y0; row < y1; ++row) {
        // `from` is counted in the picture's own coordinates and `to` in the canvas's; each uses
        // its own matrix's width as the row length.
        const auto from = static_cast<std::size_t>((row - y) * picture.width() + (x0 - x));
        const auto to = static_cast<std::size_t>(row * canvas.width() + x0);
        blendRow(top.subspan(from, count), bottom.subspan(to, count), mode);
    }
}

bool composeCanvas(const CanvasSnapshot& snapshot, PixelMatrix& out, DecodedFrameCache* cache) {
    if (snapshot.width == 0 || snapshot.height == 0) return false;
    return snapshot.content == 1 ? composeTextureCanvas(snapshot, out, cache)
                                 : composeFrameCanvas(snapshot, out, cache);
}

void composeMixCanvas(const MixSnapshot& s, PixelMatrix& out) {
    if (s.width == 0 || s.height == 0) return;
    const auto [width, height] = canvasPictureSize(s.width, s.height, mixContentBounds(s));
    fillBackground(out, width, height, s.checkerboard);
    // Comes after the fill, so with no frame selected the view still shows the background.
    if (s.frame < 0) return;
    for (const ImgFile& layerImg : s.layers) {
        const std::int32_t shown = resolveLink(layerImg, s.frame, 5);
        FrameInfo f;
        if (!frameInfo(layerImg, shown, f) || f.format == kLink) continue;
        // Versions 4 and 5 are decoded with scheme 0 whatever is selected, so layers of different
        // versions can use different schemes in one draw.
        const std::int32_t scheme = layerImg.version == 4 || layerImg.version == 5 ? 0 : s.scheme;
        PixelMatrix picture;
        if (!framePixels(layerImg, shown, scheme, picture) || picture.isEmpty()) continue;
        // Each layer is blended into a transparent canvas, then laid over the view.
        PixelMatrix layer;
        layer.allocate(width, height);
        const Placement at = atBasePoint(s.originX, s.originY, f, s.relativeDisplay);
        composeAt(layer, picture, at.x, at.y, s.blendMode);
        // The chosen blend mode was applied above against the layer's transparent canvas only.
        // This step is plain kBlendNormal, so that mode never mixes a layer with those beneath it.
        // Both matrices have the same size, hence position (0, 0).
        composeAt(out, layer, 0, 0, kBlendNormal);
    }
}

std::uint32_t paletteSwatchSize(std::uint32_t canvasWidth, std::size_t colours) {
    // Keeps the division below from dividing by zero.
    if (colours == 0) return 10;
    return static_cast<std::uint32_t>(std::min<std::size_t>(10, canvasWidth / colours));
}

void indexRecolor(PixelMatrix& picture, const Palette& palette, const std::vector<bool>& selected) {
    const auto n = static_cast<int>(palette.size());
    // Besides having nothing to match, an empty palette would make 155 / n divide by zero.
    if (n == 0) return;
    // Each pixel is judged by its own colour: recolouring entry by entry in place would turn a
    // pixel grey and then again match it against a later entry of that grey.
    std::unordered_map<std::uint32_t, Argb> shown;
    int grey = 255;
    for (int c = 0; c < n; ++c) {
        // `selected` may be shorter than the palette; entries past its end count as not selected.
        const bool chosen =
            static_cast<std::size_t>(c) < selected.size() && selected[static_cast<std::size_t>(c)];
        const auto g = static_cast<std::uint8_t>(std::clamp(grey, 0, 255));
        // try_emplace keeps the first entry of a colour. If the palette repeats a colour, the
        // first occurrence decides whether it shows blue or which grey it gets.
        shown.try_emplace(key(palette[static_cast<std::size_t>(c)]),
                          chosen ? kIndexBlue : Argb(255, g, g, g));
        // The step is an integer: 16 colours give 155 / 16 = 9, so the greys run from 255 down to
        // 255 - 15 * 9 = 120. Selected entries use up a step too, so selecting one does not shift
        // the greys of the others.
        grey -= 155 / n;
    }
    for (Argb& p : picture.pixels()) {
        // The match is exact, alpha included; a pixel whose colour is not in the palette stays as
        // it is.
        const auto it = shown.find(key(p));
        if (it != shown.end()) p = it->second;
    }
}

std::string_view blendModeStatusText(BlendMode mode) {
    // The mode's numeric value is the index, so the order must follow BlendMode and a new mode
    // needs its text at the matching position.
    static constexpr std::array<std::string_view, 17> kTexts = {
        VANTOR_TEXT("BlendMode", "覆盖"),     VANTOR_TEXT("BlendMode", "变暗"),
        VANTOR_TEXT("BlendMode", "正片叠底"), VANTOR_TEXT("BlendMode", "颜色加深"),
        VANTOR_TEXT("BlendMode", "线性加深"), VANTOR_TEXT("BlendMode", "变亮"),
        VANTOR_TEXT("BlendMode", "滤色"),     VANTOR_TEXT("BlendMode", "颜色减淡"),
        VANTOR_TEXT("BlendMode", "线性减淡"), VANTOR_TEXT("BlendMode", "重叠"),
        VANTOR_TEXT("BlendMode", "强光"),     VANTOR_TEXT("BlendMode", "柔光"),
        VANTOR_TEXT("BlendMode", "亮光"),     VANTOR_TEXT("BlendMode", "线性光"),
        VANTOR_TEXT("BlendMode", "点光"),     VANTOR_TEXT("BlendMode", "实色混合"),
        VANTOR_TEXT("BlendMode", "差值")};
    if (mode < 0 || mode >= static_cast<BlendMode>(kTexts.size())) return {};
    return kTexts[static_cast<std::size_t>(mode)];
}

}  // namespace vantor
