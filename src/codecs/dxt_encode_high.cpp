// The "high" DXT5 encoder: libsquish's cluster fit, block by block on the calling thread (its
// whole-image call would spread over OpenMP threads and cannot pad with transparent pixels).

#include <squish.h>

#include <algorithm>

#include "codecs/dds.h"
#include "codecs/dxt5_blocks.h"

namespace vantor {

namespace {

// Weighting colour by alpha spends the endpoints on what shows, not on the colour of invisible
// pixels; the perceptual metric (Rec. 709 luminance weights) favours green as the eye does.
constexpr int kHighFlags = squish::kDxt5 | squish::kColourClusterFit | squish::kWeightColourByAlpha;

constexpr float kPerceptualMetric[3] = {0.2126f, 0.7152f, 0.0722f};

// Padding pixels take no part in the colour fit (so an edge block fits its real pixels as well
// as an inner one), but the alpha half includes them, so they decode transparent. `mask` has
// bit k set for each real pixel k.
void encodeHighBlock(const Argb pixels[16], std::uint32_t mask, std::uint8_t* block) {
    squish::u8 rgba[64];
    for (int k = 0; k < 16; ++k) {
        rgba[4 * k] = pixels[k].red;
        rgba[4 * k + 1] = pixels[k].green;
        rgba[4 * k + 2] = pixels[k].blue;
        rgba[4 * k + 3] = pixels[k].alpha;
    }
    float metric[3] = {kPerceptualMetric[0], kPerceptualMetric[1], kPerceptualMetric[2]};
    if (mask == 0xFFFF) {
        squish::Compress(rgba, block, kHighFlags, metric);
        return;
    }
    std::uint8_t whole[16];
    squish::Compress(rgba, whole, kHighFlags, metric);
    squish::CompressMasked(rgba, static_cast<int>(mask), block, kHighFlags, metric);
    std::copy_n(whole, 8, block);
}

}  // namespace

void encodeDxt5(const PixelMatrix& image, DdsImage& out, Dxt5Quality quality) {
    if (quality == Dxt5Quality::kFast) {
        encodeDxt5(image, out);
        return;
    }
    const std::uint32_t width = image.isEmpty() ? 0 : image.width();
    const std::uint32_t height = image.isEmpty() ? 0 : image.height();
    dxt5::encodeBlocks(image, out,
                       [width, height](const Argb pixels[16], std::uint8_t* block,
                                       std::uint32_t top, std::uint32_t left) {
                           std::uint32_t mask = 0;
                           for (std::uint32_t k = 0; k < 16; ++k) {
                               if (top + k / 4 < height && left + k % 4 < width) mask |= 1u << k;
                           }
                           encodeHighBlock(pixels, mask, block);
                       });
}

}  // namespace vantor
