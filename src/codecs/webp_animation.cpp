/*
 * Feeds pictures one at a time to libwebp's animation encoder and copies the assembled file into
 * the caller's vector. Sizes are checked and the encoder set up first; the loop then renders,
 * imports and adds pictures, skipping reported repeats and carrying a running timestamp in
 * milliseconds. A null picture closes the timeline before assembly. The output is cleared at the
 * start and filled last, so a failure leaves it empty.
 */
#include "codecs/webp_animation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>

namespace vantor {

static_assert(kWebpMaxSide == WEBP_MAX_DIMENSION);

namespace {

struct EncoderDeleter {
    void operator()(WebPAnimEncoder* p) const { WebPAnimEncoderDelete(p); }
};

// A WebPPicture freed when it goes.
struct Picture {
    WebPPicture picture{};
    Picture() { WebPPictureInit(&picture); }
    ~Picture() { WebPPictureFree(&picture); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
};

}  // namespace

bool encodeWebpAnimation(const RgbaFrames& frames, const WebpAnimationOptions& options,
                         std::vector<std::uint8_t>& out, std::string& error,
                         const EncodeProgress& progress) {
    out.clear();
    if (frames.count == 0 || frames.width == 0 || frames.height == 0) {
        error = "no picture to encode";
        return false;
    }
    if (frames.width > kWebpMaxSide || frames.height > kWebpMaxSide) {
        error = "the picture is too large for WebP (16383 pixels a side)";
        return false;
    }
    WebPAnimEncoderOptions animation;
    WebPConfig config;
    if (!WebPAnimEncoderOptionsInit(&animation) || !WebPConfigInit(&config)) {
        error = "WebP encoder: library version mismatch";
        return false;
    }
    animation.anim_params.loop_count = 0;
    animation.anim_params.bgcolor = 0;  // transparent
    if (options.quality < 0) {
        config.lossless = 1;
        config.exact = 1;  // the colour under transparent pixels stays as it was
    } else {
        config.lossless = 0;
        // Only the top needs a clamp, as negative values chose lossless above: 150 becomes 100.
        config.quality = static_cast<float>(options.quality > 100 ? 100 : options.quality);
    }
    const int width = static_cast<int>(frames.width);
    const int height = static_cast<int>(frames.height);
    std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder(
        WebPAnimEncoderNew(width, height, &animation));
    if (!encoder) {
        error = "WebP encoder: cannot start";
        return false;
    }
    auto failed = [&] {
        error = std::string("WebP encoder: ") + WebPAnimEncoderGetError(encoder.get());
        return false;
    };
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(frames.width) * frames.height * 4);
    int timestamp = 0;
    for (std::size_t k = 0; k < frames.count; ++k) {
        // The next picture added ends the shown one's time: a repeat only moves time on.
        if (k > 0 && frames.repeatsPrevious && frames.repeatsPrevious(k)) {
            // With 100 ms and pictures A, A, B, the first A is added at 0, the repeat only raises
            // the timestamp to 200, and B enters there, so A shows for 200 ms.
            timestamp += static_cast<int>(options.delayMs);
            if (progress) progress(k + 1, frames.count);
            continue;
        }
        frames.render(k, rgba);
        Picture picture;
        // Set before the import, which would otherwise convert to YUV and lose exact colours even
        // in lossless mode.
        picture.picture.use_argb = 1;
        picture.picture.width = width;
        picture.picture.height = height;
        if (!WebPPictureImportRGBA(&picture.picture, rgba.data(), width * 4)) {
            error = "WebP encoder: out of memory";
            return false;
        }
        if (!WebPAnimEncoderAdd(encoder.get(), &picture.picture, timestamp, &config))
            return failed();
        timestamp += static_cast<int>(options.delayMs);
        if (progress) progress(k + 1, frames.count);
    }
    // A picture lasts until the next timestamp, so this null picture gives the last one its
    // duration, trailing repeats included.
    if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr)) return failed();
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(encoder.get(), &data)) return failed();
    // The assembled bytes belong to this function, so they are copied out before being freed.
    out.assign(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return true;
}

}  // namespace vantor
