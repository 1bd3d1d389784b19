/*
 * Renders RGBA frames one at a time, reduces each to a palette of at most 256 colours and streams
 * the result as an endlessly looping GIF into the caller's vector. giflib pushes its bytes through
 * a callback that holds a pointer to that vector, so the vector must outlive the open encoder. The
 * stream has a fixed order: screen descriptor, loop extension, then for each picture its control
 * block, descriptor and rows, and last the closing of the file. A single pixel buffer and a single
 * indexed picture are reused for all frames. Runs of repeated frames are quantised once and
 * written with a longer delay.
 */
#include "codecs/gif_animation.h"

#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace vantor {

namespace {

// These deleters let unique_ptr own the C handles, so an early return frees whatever was created
// up to then.
struct AttrDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
};
struct ImageDeleter {
    void operator()(liq_image* p) const { liq_image_destroy(p); }
};
struct ResultDeleter {
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};
struct MapDeleter {
    void operator()(ColorMapObject* p) const { GifFreeMapObject(p); }
};

// Closes the encoder when the writing ends early; EGifCloseFile frees it in any case.
struct GifCloser {
    // The status is dropped because this path runs only after another error has been reported; the
    // successful path releases the pointer and checks the close itself.
    void operator()(GifFileType* p) const {
        int ignored = 0;
        EGifCloseFile(p, &ignored);
    }
};

// giflib's write callback. UserData is the vector given to EGifOpen, and returning the full length
// tells giflib that nothing was cut short.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

// The data block is a sub-block id of 1 and a 16-bit repeat count, low byte first, where 0 means
// forever. It has to come before the first picture.
bool putLoopExtension(GifFileType* gif) {
    static constexpr GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static constexpr GifByteType kLoopForever[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kName, kName) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kLoopForever, kLoopForever) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// One picture's palette (at most 256 colours) and its pixels as indices into it.
struct IndexedPicture {
    std::array<liq_color, 256> colours{};
    int count = 0;
    // An index below count, or NO_TRANSPARENT_COLOR when no pixel is transparent.
    int transparent = NO_TRANSPARENT_COLOR;
    std::vector<GifByteType> indices;
};

// Quantises one picture whose alpha is already 0 or 255. Transparency stays exact: every
// transparent pixel gets the transparent index and no opaque one does, whatever dithering did.
bool quantise(std::span<const std::uint8_t> rgba, std::uint32_t width, std::uint32_t height,
              const GifAnimationOptions& options, IndexedPicture& out) {
    std::unique_ptr<liq_attr, AttrDeleter> attr(liq_attr_create());
    if (!attr) return false;
    // One index stays free for the transparent colour, should the palette lack one.
    liq_set_max_colors(attr.get(), 255);
    liq_set_speed(attr.get(), options.speed);
    std::unique_ptr<liq_image, ImageDeleter> image(liq_image_create_rgba(
        attr.get(), rgba.data(), static_cast<int>(width), static_cast<int>(height), 0));
    if (!image) return false;
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) return false;
    std::unique_ptr<liq_result, ResultDeleter> result(raw);
    liq_set_dithering_level(result.get(), options.dither ? 1.0f : 0.0f);
    // Quantising yields one byte per pixel, with rows packed at exactly width bytes, which
    // putPicture relies on when it steps from row to row.
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    out.indices.resize(pixels);
    if (liq_write_remapped_image(result.get(), image.get(), out.indices.data(), pixels) != LIQ_OK)
        return false;
    // Fetched after the remapping, because libimagequant still refines the palette while it
    // remaps. The palette belongs to the result, hence the copy.
    const liq_palette* palette = liq_get_palette(result.get());
    out.count = static_cast<int>(palette->count);
    std::copy_n(palette->entries, out.count, out.colours.begin());

    bool anyTransparent = false;
    for (std::size_t i = 0; i < pixels; ++i)
        anyTransparent |= rgba[i * 4 + 3] == 0;
    // Without transparent pixels the indices stand as they are: putPicture writes only RGB, so a
    // palette entry's alpha no longer matters.
    if (!anyTransparent) {
        out.transparent = NO_TRANSPARENT_COLOR;
        return true;
    }
    out.transparent = -1;
    for (int c = 0; c < out.count; ++c) {
        if (out.colours[c].a < 128) {
            out.transparent = c;
            break;
        }
    }
    // The quantiser was held to 255 colours, so there is room: with a full palette the new entry
    // gets index 255 and count becomes 256, still within the array and a byte.
    if (out.transparent < 0) {
        out.transparent = out.count;
        out.colours[out.count++] = liq_color{0, 0, 0, 0};
    }
    // The opaque colour nearest to each palette entry, for opaque pixels dithered onto the
    // transparent entry.
    auto nearestOpaque = [&](int c) {
        // The starting value lasts only until the first opaque entry is met. A squared distance is
        // at most 3 * 255 * 255 = 195075, so it fits a long of 32 bits.
        int best = c == 0 ? 1 : 0;
        long bestDistance = std::numeric_limits<long>::max();
        for (int o = 0; o < out.count; ++o) {
            if (o == out.transparent || out.colours[o].a < 128) continue;
            const long dr = out.colours[o].r - out.colours[c].r;
            const long dg = out.colours[o].g - out.colours[c].g;
            const long db = out.colours[o].b - out.colours[c].b;
            const long d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = o;
            }
        }
        return best;
    };
    const auto t = static_cast<GifByteType>(out.transparent);
    // The transparent entry has alpha below 128 whether it was found or added, so the second test
    // catches opaque pixels on it as well as those on any other see-through entry.
    for (std::size_t i = 0; i < pixels; ++i) {
        if (rgba[i * 4 + 3] == 0) {
            out.indices[i] = t;
        } else if (out.colours[out.indices[i]].a < 128) {
            out.indices[i] = static_cast<GifByteType>(nearestOpaque(out.indices[i]));
        }
    }
    return true;
}

// The control block applies to the picture that follows it, so it must be written before the image
// descriptor. Rows then go out from top to bottom, as the picture is not interlaced.
bool putPicture(GifFileType* gif, const IndexedPicture& picture, std::uint32_t width,
                std::uint32_t height, int delayCs) {
    GraphicsControlBlock control{};
    // Every picture covers the whole canvas; clearing it keeps the last one from showing
    // through the transparent pixels of the next.
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.UserInputFlag = false;
    control.DelayTime = delayCs;
    // NO_TRANSPARENT_COLOR makes giflib leave the transparency flag clear.
    control.TransparentColor = picture.transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) return false;

    // GIF colour tables have a power of two entries, and GifMakeMapObject returns null for other
    // sizes. Five colours need 3 bits, so the map has 8 entries, the last three black.
    const int mapSize = 1 << GifBitSize(std::max(picture.count, 2));
    std::vector<GifColorType> colours(static_cast<std::size_t>(mapSize));
    for (int c = 0; c < picture.count; ++c)
        colours[c] = {picture.colours[c].r, picture.colours[c].g, picture.colours[c].b};
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(mapSize, colours.data()));
    if (!map) return false;
    if (EGifPutImageDesc(gif, 0, 0, static_cast<int>(width), static_cast<int>(height), false,
                         map.get()) != GIF_OK) {
        return false;
    }
    // giflib takes rows through a non-const pointer and masks them to the map's bit width. Indices
    // below mapSize come through unchanged, so the same picture can be written again for a long
    // delay.
    auto* data = const_cast<GifPixelType*>(picture.indices.data());
    for (std::uint32_t row = 0; row < height; ++row) {
        if (EGifPutLine(gif, data + static_cast<std::size_t>(row) * width,
                        static_cast<int>(width)) != GIF_OK) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool encodeGifAnimation(const RgbaFrames& frames, const GifAnimationOptions& options,
                        std::vector<std::uint8_t>& out, std::string& error,
                        const EncodeProgress& progress) {
    out.clear();
    if (frames.count == 0 || frames.width == 0 || frames.height == 0) {
        error = "no picture to encode";
        return false;
    }
    // GIF stores each side in 16 bits.
    if (frames.width > 65535 || frames.height > 65535) {
        error = "the picture is too large for GIF (65535 pixels a side)";
        return false;
    }
    int status = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, appendBytes, &status));
    if (!gif) {
        error = std::string("GIF encoder: ") + GifErrorString(status);
        return false;
    }
    // Must precede the screen descriptor, since the version is part of the signature written with
    // it; the extensions need GIF89a.
    EGifSetGifVersion(gif.get(), true);
    auto failed = [&](const char* what) {
        error = std::string("GIF encoder: ") + what;
        out.clear();
        return false;
    };
    // There is no global colour table, as each picture brings its own.
    if (EGifPutScreenDesc(gif.get(), static_cast<int>(frames.width),
                          static_cast<int>(frames.height), 8, 0, nullptr) != GIF_OK ||
        !putLoopExtension(gif.get())) {
        return failed("cannot write the header");
    }
    // Rounds to the nearest hundredth of a second: 16 ms gives 2 and 4 ms gives 0, raised to 1. A
    // delay of 0 would also keep the writing loop below from running, and the picture would be
    // lost.
    const int delayCs = static_cast<int>(
        std::min<std::uint32_t>(std::max<std::uint32_t>((options.delayMs + 5) / 10, 1), 65535));
    // Widened before multiplying, since the byte count of a large canvas exceeds 32 bits.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(frames.width) * frames.height * 4);
    IndexedPicture picture;
    for (std::size_t k = 0; k < frames.count;) {
        frames.render(k, rgba);
        // GIF knows only see-through or not.
        for (std::size_t i = 3; i < rgba.size(); i += 4) {
            // The colour is cleared along with the alpha, so hidden colours do not use up palette
            // entries. quantise depends on alpha being exactly 0 or 255.
            if (rgba[i] < 128) {
                rgba[i - 3] = rgba[i - 2] = rgba[i - 1] = rgba[i] = 0;
            } else {
                rgba[i] = 255;
            }
        }
        if (!quantise(rgba, frames.width, frames.height, options, picture))
            return failed("the colours cannot be quantised");
        // Repeats of this picture lengthen its delay (a GIF delay holds at most 65535 cs).
        std::size_t shown = 1;
        // Without the callback every frame counts as new. If frames 3 and 4 repeat frame 2, shown
        // becomes 3 and the next frame rendered is 5.
        while (k + shown < frames.count && frames.repeatsPrevious &&
               frames.repeatsPrevious(k + shown))
            ++shown;
        // A total above the limit is split over identical pictures: three frames of 30000 cs make
        // 90000, written as 65535 and then 24465.
        for (std::uint64_t left = std::uint64_t{shown} * delayCs; left > 0;) {
            const int delay = static_cast<int>(std::min<std::uint64_t>(left, 65535));
            if (!putPicture(gif.get(), picture, frames.width, frames.height, delay))
                return failed("cannot write a picture");
            left -= static_cast<std::uint64_t>(delay);
        }
        k += shown;
        // Skipped repeats count as done, so the last call reports all frames.
        if (progress) progress(k, frames.count);
    }
    // Released first so that the file is closed only once. Closing writes the end of the stream,
    // so its failure fails the whole encoding.
    GifFileType* done = gif.release();
    if (EGifCloseFile(done, &status) != GIF_OK) return failed(GifErrorString(status));
    return true;
}

}  // namespace vantor
