#pragma once
// Animated GIF files through giflib, each picture with its own palette chosen by libimagequant.

#include <cstdint>
#include <string>
#include <vector>

#include "codecs/rgba_frames.h"

namespace vantor {

struct GifAnimationOptions {
    std::uint32_t delayMs = 100;  // per picture; GIF keeps hundredths of a second
    bool dither = true;
    int speed = 4;  // libimagequant's speed, 1 (best) to 10 (fastest)
};

// Encodes the pictures as a looping GIF. Pixels with alpha below 128 become the picture's one
// transparent index, the others opaque. Returns false with `error` set when the pictures are
// empty or a library fails.
bool encodeGifAnimation(const RgbaFrames& frames, const GifAnimationOptions& options,
                        std::vector<std::uint8_t>& out, std::string& error,
                        const EncodeProgress& progress = {});

}  // namespace vantor
