#pragma once
// Animated WebP files through libwebp's animation encoder, full alpha kept.

#include <cstdint>
#include <string>
#include <vector>

#include "codecs/rgba_frames.h"

namespace vantor {

// The longest side a WebP picture may have.
inline constexpr std::uint32_t kWebpMaxSide = 16383;

struct WebpAnimationOptions {
    std::uint32_t delayMs = 100;  // per picture
    int quality = -1;             // -1 lossless; 0…100 lossy at that quality
};

// Encodes the pictures as a looping animated WebP. Returns false with `error` set when the
// pictures are empty, too large for WebP (16383 pixels a side) or the encoder fails.
bool encodeWebpAnimation(const RgbaFrames& frames, const WebpAnimationOptions& options,
                         std::vector<std::uint8_t>& out, std::string& error,
                         const EncodeProgress& progress = {});

}  // namespace vantor
