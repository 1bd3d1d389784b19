/*
 * Picks the encoder by format and gives it the frame sequence as callbacks that draw or compare
 * one frame on request. The canvas area is checked before anything is rendered. Matching a file
 * name's ending to a format is a separate step, and the export itself goes by the options alone.
 */
#include "containers/animation_export.h"

#include <algorithm>
#include <cctype>

#include "codecs/gif_animation.h"
#include "codecs/webp_animation.h"

namespace vantor {

bool animationFormatOf(const std::string& path, AnimationFormat& format) {
    std::string lower = path;
    // The unsigned char parameter matters: std::tolower is undefined for the negative values that
    // bytes above 127 give where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.ends_with(".gif")) {
        format = AnimationFormat::kGif;
        return true;
    }
    if (lower.ends_with(".webp")) {
        format = AnimationFormat::kWebp;
        return true;
    }
    return false;
}

bool exportAnimation(const FrameSequence& sequence, const AnimationOptions& options,
                     std::vector<std::uint8_t>& out, std::string& error,
                     const std::function<void(std::size_t, std::size_t)>& progress) {
    // Widened before multiplying, as 65536 x 65536 would wrap to 0 in 32 bits. Exactly 2048 x 2048
    // still passes.
    if (std::uint64_t{sequence.width} * sequence.height > kMaxAnimationPixels) {
        error = "the frames' common canvas (" + std::to_string(sequence.width) + " x " +
                std::to_string(sequence.height) + ") has more than the " +
                std::to_string(kMaxAnimationPixels) + " pixels an animation may have";
        return false;
    }
    // Both callbacks refer to the caller's sequence without copying it, so they are valid only
    // while it lives.
    const RgbaFrames frames{sequence.width, sequence.height, sequence.frames.size(),
                            [&sequence](std::size_t k, std::span<std::uint8_t> rgba) {
                                renderFrameRgba(sequence, k, rgba);
                            },
                            [&sequence](std::size_t k) { return sameAsPrevious(sequence, k); }};
    if (options.format == AnimationFormat::kGif) {
        GifAnimationOptions gif;
        gif.delayMs = options.delayMs;
        gif.dither = options.dither;
        return encodeGifAnimation(frames, gif, out, error, progress);
    }
    WebpAnimationOptions webp;
    webp.delayMs = options.delayMs;
    webp.quality = options.quality;
    return encodeWebpAnimation(frames, webp, out, error, progress);
}

}  // namespace vantor
