#pragma once
// Exporting chosen frames of an IMG as one animation (GIF or WebP) on their common canvas.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "containers/frame_sequence.h"

namespace vantor {

enum class AnimationFormat { kGif, kWebp };

struct AnimationOptions {
    AnimationFormat format = AnimationFormat::kGif;
    std::uint32_t delayMs = 100;  // per frame
    bool dither = true;           // GIF only
    int quality = -1;             // WebP only: -1 lossless, else lossy 0…100
};

// The file type an output name asks for (".gif" or ".webp", any case); false for others.
bool animationFormatOf(const std::string& path, AnimationFormat& format);

// Most pixels of the canvas an animation is made on (2048 × 2048): every picture is quantised
// (GIF) or compared and encoded (WebP) whole, so time and memory grow with the canvas.
inline constexpr std::uint64_t kMaxAnimationPixels = std::uint64_t{1} << 22;

// Encodes the placed frames, each alone on the common canvas, as an animation file's bytes.
// False with `error` set when the sequence is empty, its canvas is larger than
// kMaxAnimationPixels or the encoder fails. `progress` is told
// (frames done, frames in all).
bool exportAnimation(const FrameSequence& sequence, const AnimationOptions& options,
                     std::vector<std::uint8_t>& out, std::string& error,
                     const std::function<void(std::size_t, std::size_t)>& progress = {});

}  // namespace vantor
