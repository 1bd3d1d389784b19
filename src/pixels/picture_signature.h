#pragma once
// Fingerprints of a picture for finding it again among millions: an exact digest of its pixels
// and a perceptual hash of its visible part that survives re-encoding (palette, DXT5), small
// recolouring, small edits and a different canvas around it.

#include <bit>
#include <cstdint>

namespace vantor {

class PixelMatrix;

struct PictureSignature {
    // XXH3 of width, height and the pixels, every fully transparent pixel counted as zero
    // (what a transparent pixel's colour channels hold is invisible and not kept by PNG tools).
    std::uint64_t digest = 0;
    // A perceptual hash of the visible part (trimmed to the pixels whose alpha is at least
    // kVisibleAlpha, sampled at 16 × 16 points, each its luminance composited over mid grey):
    // bits 0–61 are its 62 lowest DCT frequencies but the mean, each set when above their
    // median; bit 62 is set when the part is wider than high, bit 63 always. 0 only for a blank
    // picture.
    std::uint64_t shape = 0;

    bool blank() const { return shape == 0; }
    bool operator==(const PictureSignature&) const = default;
};

// Pixels whose alpha is below this count as background when trimming.
inline constexpr std::uint8_t kVisibleAlpha = 16;

// The signature of `picture`; an empty matrix gives the digest of a 0 × 0 picture and a blank
// shape.
PictureSignature signPicture(const PixelMatrix& picture);

// Number of bits in which two shapes differ (0 … 64).
inline int shapeDistance(std::uint64_t a, std::uint64_t b) {
    return std::popcount(a ^ b);
}

}  // namespace vantor
