// exportAnimation of 256 × 256 frames to GIF and to lossless WebP, each next to its floor in the
// same run: libimagequant + giflib, and libwebp's animation encoder, fed the same frames already
// composed as RGBA canvases. Reports each time ratio to its floor.

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <libimagequant.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "containers/animation_export.h"
#include "containers/frame_sequence.h"

namespace {

namespace bench = vantor::bench;

// Side in pixels of the frames, and fixed in both floor encoders: the GIF screen and image
// descriptors, the WebP canvas and the 1024-byte row stride all assume it, so canvases of another
// size would be misread.
constexpr std::uint32_t kSide = 256;

// `count` frames, each a shaded sprite with its own tint, at base point (0, 0).
vantor::FrameSequence frames(std::size_t count) {
    vantor::FrameSequence s;
    s.width = s.height = kSide;
    const vantor::PixelMatrix base = bench::sprite(kSide);
    for (std::size_t k = 0; k < count; ++k) {
        vantor::PlacedFrame f;
        f.index = static_cast<std::int32_t>(k);
        auto picture = std::make_shared<vantor::PixelMatrix>(base);
        // Each frame tints its own copy of the base, so the shift does not build up. The byte
        // wraps: blue 90 in frame 99 becomes 90 + 198 = 288, stored as 32.
        for (vantor::Argb& c : picture->pixels())
            c.blue = static_cast<std::uint8_t>(c.blue + k * 2);
        f.picture = std::move(picture);
        s.frames.push_back(std::move(f));
    }
    return s;
}

std::vector<std::vector<std::uint8_t>> canvases(const vantor::FrameSequence& s) {
    std::vector<std::vector<std::uint8_t>> out;
    for (std::size_t k = 0; k < s.frames.size(); ++k) {
        // Sized before rendering, 256 × 256 × 4 = 262144 bytes a frame; the size_t operand widens
        // the product.
        out.emplace_back(std::size_t{s.width} * s.height * 4);
        vantor::renderFrameRgba(s, k, out.back());
    }
    return out;
}

// giflib's write callback: UserData is the vector given to EGifOpen, and returning anything but
// the requested length would count as a write error.
int append(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

// libimagequant and giflib alone: threshold alpha, quantise, remap with dithering, write.
std::size_t bareGif(const std::vector<std::vector<std::uint8_t>>& rgbaFrames) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, append, &error);
    // Selects GIF89a, which the graphics control extensions need; it must precede the screen
    // descriptor, which writes the version stamp.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, kSide, kSide, 8, 0, nullptr);
    std::vector<std::uint8_t> rgba, indices(std::size_t{kSide} * kSide);
    for (const auto& frame : rgbaFrames) {
        // A copy, because thresholding edits it and the canvases serve every iteration. It must
        // also outlive the liq_image, which refers to these bytes.
        rgba = frame;
        // GIF pixels are either opaque or transparent, so alpha 127 becomes 0 and 128 becomes 255.
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = rgba[i] < 128 ? 0 : 255;
        liq_attr* attr = liq_attr_create();
        liq_set_max_colors(attr, 255);
        liq_image* image = liq_image_create_rgba(attr, rgba.data(), kSide, kSide, 0);
        liq_result* result = nullptr;
        if (liq_image_quantize(image, attr, &result) != LIQ_OK) std::abort();
        liq_set_dithering_level(result, 1.0f);
        liq_write_remapped_image(result, image, indices.data(), indices.size());
        // Read after remapping, which may still adjust the palette; it belongs to the result, so
        // its colours are copied out before that is destroyed.
        const liq_palette* palette = liq_get_palette(result);
        GifColorType colours[256] = {};
        int transparent = NO_TRANSPARENT_COLOR;
        for (unsigned c = 0; c < palette->count; ++c) {
            colours[c] = {palette->entries[c].r, palette->entries[c].g, palette->entries[c].b};
            if (palette->entries[c].a == 0) transparent = static_cast<int>(c);
        }
        // Clearing to background keeps the previous frame from showing through transparent pixels.
        // The delay of 10 hundredths equals the 100 ms step in bareWebp.
        GraphicsControlBlock control{DISPOSE_BACKGROUND, false, 10, transparent};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        // giflib wants a power-of-two colour count, so the map has 256 entries however few the
        // palette uses; the rest stay black.
        ColorMapObject* map = GifMakeMapObject(256, colours);
        EGifPutImageDesc(gif, 0, 0, kSide, kSide, false, map);
        EGifPutLine(gif, indices.data(), static_cast<int>(indices.size()));
        GifFreeMapObject(map);
        liq_result_destroy(result);
        liq_image_destroy(image);
        liq_attr_destroy(attr);
    }
    // Closing writes the trailer through append, so the size is taken only afterwards.
    EGifCloseFile(gif, &error);
    return out.size();
}

// libwebp's animation encoder alone, lossless, on the canvases.
std::size_t bareWebp(const std::vector<std::vector<std::uint8_t>>& rgbaFrames) {
    WebPAnimEncoderOptions options;
    WebPAnimEncoderOptionsInit(&options);
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    config.exact = 1;
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(kSide, kSide, &options);
    int timestamp = 0;
    for (const auto& frame : rgbaFrames) {
        WebPPicture picture;
        WebPPictureInit(&picture);
        // Set before the import so that the pixels stay ARGB instead of being converted to lossy
        // YUV.
        picture.use_argb = 1;
        picture.width = picture.height = kSide;
        WebPPictureImportRGBA(&picture, frame.data(), kSide * 4);
        WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
        WebPPictureFree(&picture);
        timestamp += 100;
    }
    // The null frame marks the end and gives the last frame its duration: 100 frames start at 0 to
    // 9900 ms and end at 10000. It must come before assembling.
    WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
    WebPData data;
    WebPDataInit(&data);
    WebPAnimEncoderAssemble(encoder, &data);
    const std::size_t size = data.size;
    WebPDataClear(&data);
    WebPAnimEncoderDelete(encoder);
    return size;
}

void run(benchmark::State& state, vantor::AnimationFormat format) {
    const vantor::FrameSequence sequence = frames(static_cast<std::size_t>(state.range(0)));
    const auto rgbaFrames = canvases(sequence);
    vantor::AnimationOptions options;
    options.format = format;
    double floor = 0, time = 0;
    std::size_t bytes = 0;
    // Floor and export alternate, so a slow spell on the machine tends to touch both. The
    // benchmark's own time column covers their sum; the counters separate them.
    for (auto _ : state) {
        floor += bench::secondsOf([&] {
            benchmark::DoNotOptimize(format == vantor::AnimationFormat::kGif
                                         ? bareGif(rgbaFrames)
                                         : bareWebp(rgbaFrames));
        });
        time += bench::secondsOf([&] {
            std::vector<std::uint8_t> out;
            std::string error;
            if (!vantor::exportAnimation(sequence, options, out, error)) std::abort();
            bytes = out.size();
        });
    }
    bench::reportAgainstFloor(state, floor, time, "export_ms");
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_ExportGifVsLiqAndGiflib(benchmark::State& state) {
    run(state, vantor::AnimationFormat::kGif);
}
void BM_ExportWebpVsLibwebp(benchmark::State& state) {
    run(state, vantor::AnimationFormat::kWebp);
}

// The iteration count is fixed at two, so the ratio rests on two floor and export pairs of 100
// frames.
BENCHMARK(BM_ExportGifVsLiqAndGiflib)->Arg(100)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWebpVsLibwebp)->Arg(100)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
