#include <gtest/gtest.h>
#include <squish.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "codecs/dds.h"
#include "codecs/dxt5_quality.h"

namespace vantor {
namespace {

// A picture with smooth gradients, hard edges, noise and every kind of alpha (0, partial,
// 255), so that weights, the alpha half and the edge padding all show in the error.
PixelMatrix mixedPicture(std::uint32_t width, std::uint32_t height) {
    PixelMatrix m;
    m.allocate(width, height);
    std::uint32_t seed = 12345;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const std::uint32_t noise = (seed >> 24) & 0x1F;
            const auto r = static_cast<std::uint8_t>((x * 255) / width);
            const auto g = static_cast<std::uint8_t>(((y * 255) / height + noise) & 0xFF);
            const auto b = static_cast<std::uint8_t>(((x / 5 + y / 3) % 2) ? 200 : 40);
            std::uint8_t a = 255;
            if (x < width / 5)
                a = 0;
            else if (y > height / 2)
                a = static_cast<std::uint8_t>(60 + (x * 190) / width);
            m.at(y, x) = a == 0 ? Argb() : Argb(a, r, g, b);
        }
    }
    return m;
}

std::uint64_t fnv1a(const ByteStream& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::uint8_t b : s.bytes()) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// `dds` decoded as graphics hardware does: 565 endpoints widened with their high bits
// replicated (libsquish's decoder), unlike the core's decoder.
PixelMatrix hardwareDecode(const DdsImage& dds) {
    PixelMatrix out;
    out.allocate(dds.width(), dds.height());
    const std::uint8_t* block = dds.data.bytes().data();
    for (std::uint32_t by = 0; by < dds.height() / 4; ++by) {
        for (std::uint32_t bx = 0; bx < dds.width() / 4; ++bx, block += 16) {
            squish::u8 rgba[64];
            squish::Decompress(rgba, block, squish::kDxt5);
            for (std::uint32_t k = 0; k < 16; ++k) {
                out.at(4 * by + k / 4, 4 * bx + k % 4) =
                    Argb(rgba[4 * k + 3], rgba[4 * k], rgba[4 * k + 1], rgba[4 * k + 2]);
            }
        }
    }
    return out;
}

// RGB root-mean-square error over the pixels the source shows (alpha not 0), comparing the
// source with `decoded` (which may be padded on the right and at the bottom).
double visibleRgbRmse(const PixelMatrix& source, const PixelMatrix& decoded) {
    double sum = 0;
    std::uint64_t n = 0;
    for (std::uint32_t y = 0; y < source.height(); ++y) {
        for (std::uint32_t x = 0; x < source.width(); ++x) {
            const Argb a = source.at(y, x);
            if (a.alpha == 0) continue;
            const Argb b = decoded.at(y, x);
            const double dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
            sum += dr * dr + dg * dg + db * db;
            n += 3;
        }
    }
    return std::sqrt(sum / static_cast<double>(n));
}

// libsquish's own whole-image call with the flags "high" stands for, wrapped as a DDS file
// of the unpadded size so the same decoder reads it.
DdsImage squishDirect(const PixelMatrix& picture) {
    std::vector<squish::u8> rgba;
    for (const Argb c : picture.pixels()) {
        rgba.insert(rgba.end(), {c.red, c.green, c.blue, c.alpha});
    }
    const int flags = squish::kDxt5 | squish::kColourClusterFit | squish::kWeightColourByAlpha;
    const int w = static_cast<int>(picture.width()), h = static_cast<int>(picture.height());
    std::vector<squish::u8> blocks(
        static_cast<std::size_t>(squish::GetStorageRequirements(w, h, flags)));
    float perceptual[3] = {0.2126f, 0.7152f, 0.0722f};
    squish::CompressImage(rgba.data(), w, h, blocks.data(), flags, perceptual);
    DdsImage dds;
    encodeDxt5(picture, dds);  // header of the padded size, as the block rows are
    dds.data = ByteStream::fromBytes(blocks);
    return dds;
}

TEST(Dxt5Quality, FastIsTodaysEncoderByteForByte) {
    // Checksums of the DDS files the one-pass encoder wrote before the quality setting existed.
    struct Case {
        std::uint32_t width, height;
        std::uint64_t checksum;
    };
    for (const Case c :
         {Case{64, 48, 0x5c63b692003880a5ull}, Case{37, 23, 0xc9eda36e1db8eeddull}}) {
        const PixelMatrix picture = mixedPicture(c.width, c.height);
        DdsImage plain, fast;
        encodeDxt5(picture, plain);
        encodeDxt5(picture, fast, Dxt5Quality::kFast);
        ByteStream plainFile, fastFile;
        writeDds(plain, plainFile);
        writeDds(fast, fastFile);
        EXPECT_EQ(fnv1a(fastFile), c.checksum) << c.width << "x" << c.height;
        EXPECT_EQ(fnv1a(plainFile), c.checksum);
    }
}

TEST(Dxt5Quality, HighMatchesLibsquishClusterFitAndBeatsFast) {
    for (const auto& [w, h] : {std::pair{96u, 64u}, std::pair{130u, 70u}, std::pair{37u, 23u}}) {
        const PixelMatrix picture = mixedPicture(w, h);
        DdsImage high, fast;
        encodeDxt5(picture, high, Dxt5Quality::kHigh);
        encodeDxt5(picture, fast, Dxt5Quality::kFast);
        ASSERT_EQ(high.header, fast.header);
        ASSERT_EQ(high.data.length(), fast.data.length());

        PixelMatrix highPixels, directPixels;
        ASSERT_TRUE(decodeDds(high, highPixels));
        ASSERT_TRUE(decodeDds(squishDirect(picture), directPixels));
        const double highError = visibleRgbRmse(picture, highPixels);
        const double directError = visibleRgbRmse(picture, directPixels);
        EXPECT_NEAR(highError, directError, 0.02 * directError) << w << "x" << h;
        // What "high" is for: less error where the game shows it, on graphics hardware. (The
        // core's decoder widens without replicating bits, which favours neither encoder.)
        EXPECT_LT(visibleRgbRmse(picture, hardwareDecode(high)),
                  0.9 * visibleRgbRmse(picture, hardwareDecode(fast)));

        // Transparent pixels, the padding included, stay transparent; opaque ones opaque.
        for (std::uint32_t y = 0; y < highPixels.height(); ++y) {
            for (std::uint32_t x = 0; x < highPixels.width(); ++x) {
                const bool inside = y < h && x < w;
                const std::uint8_t want = inside ? picture.at(y, x).alpha : 0;
                if (want == 0 || want == 255) {
                    ASSERT_EQ(highPixels.at(y, x).alpha, want);
                }
            }
        }
    }
}

TEST(Dxt5Quality, NamesReadBack) {
    for (const Dxt5Quality q : {Dxt5Quality::kFast, Dxt5Quality::kHigh}) {
        EXPECT_EQ(parseDxt5Quality(dxt5QualityName(q)), q);
    }
    EXPECT_EQ(parseDxt5Quality("best"), std::nullopt);
}

}  // namespace
}  // namespace vantor
