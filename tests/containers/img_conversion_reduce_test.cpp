/*
 * Checks what happens when an image with 1,000 colours is converted to versions 4 and 6, where the
 * result has to fit one palette of at most 256 entries. Both tests build the same version-2
 * source. With reduceColours set, source and target are decoded again and compared pixel by pixel,
 * for exact transparency and, when not dithered, for a bounded colour error. Without it the
 * conversion has to be refused, and an archive entry has to keep its bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "containers/frame_access.h"
#include "containers/img_conversion.h"
#include "containers/img_editing.h"
#include "containers/npk_pack.h"

namespace vantor {
namespace {

// A 10 × 10 × 10 grid of opaque colours (1,000), scattered over three 40 × 30 frames so that
// neighbours differ, with a diagonal pattern of empty pixels in each frame.
ImgFile thousandColourImg() {
    ImgFile img;
    createImg(img, 2);
    // The counter runs on across frames, so each frame starts at a different place in the colour
    // sequence.
    std::uint32_t counter = 0;
    for (std::uint32_t f = 0; f < 3; ++f) {
        PixelMatrix m;
        m.allocate(40, 30);
        for (std::uint32_t y = 0; y < 30; ++y) {
            for (std::uint32_t x = 0; x < 40; ++x) {
                // Skipping before counter++ means an empty pixel uses up no colour.
                if ((x + y + f) % 7 == 0) continue;
                // 379 shares no factor with 1000, so any 1,000 consecutive counters give each c
                // once. A frame has at least 1,020 visible pixels and so holds all the colours
                // alone. Counter 1 gives c = 379, whose digits 9, 7, 3 become red 252, green 196,
                // blue 84.
                const std::uint32_t c = (counter++ * 379) % 1000;
                m.at(y, x) = Argb(static_cast<std::uint8_t>(28 * (c % 10)),
                                  static_cast<std::uint8_t>(28 * (c / 10 % 10)),
                                  static_cast<std::uint8_t>(28 * (c / 100)));
            }
        }
        FrameInfo info;
        ByteStream data;
        EXPECT_TRUE(makeFrame(img, m, info, data));
        appendFrame(img, info, data);
    }
    return img;
}

PixelMatrix pictureOf(const ImgFile& img, std::int32_t i) {
    PixelMatrix m;
    EXPECT_TRUE(framePixels(img, i, 0, m));
    return m;
}

double distance(Argb a, Argb b) {
    // Alpha takes no part; the caller has already required both pixels to be visible.
    const double dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// The nearest of the six levels 0, 51, ..., 255: the plain 216-colour palette.
std::uint8_t uniformLevel(std::uint8_t v) {
    // The integer division has to come before the multiplication: 25 gives 50 / 51 = 0, while 26
    // gives 51 / 51 = 1 and so level 51.
    return static_cast<std::uint8_t>((v + 25) / 51 * 51);
}

TEST(ImgConversionReduce, ThousandColoursFitOnePaletteWithExactTransparency) {
    const ImgFile source = thousandColourImg();
    for (const std::uint32_t version : {4u, 6u}) {
        for (const bool dither : {false, true}) {
            SCOPED_TRACE(std::to_string(version) + (dither ? " dithered" : " plain"));
            ImgFile target;
            ASSERT_EQ(
                convertImgDetailed(source, target, version, 0,
                                   ConversionOptions{.reduceColours = true, .dither = dither}),
                ConversionResult::kDone);
            ASSERT_EQ(target.palettes.size(), 1u);
            EXPECT_LE(target.palettes[0].size(), 256u);

            // Collected over all three frames, because they share the one palette. Empty pixels
            // are inserted too, so transparency counts towards the 256.
            std::set<std::uint32_t> colours;
            double error = 0, uniformError = 0;
            std::uint64_t visible = 0;
            for (std::int32_t i = 0; i < 3; ++i) {
                const PixelMatrix before = pictureOf(source, i);
                const PixelMatrix after = pictureOf(target, i);
                ASSERT_EQ(after.width(), before.width());
                ASSERT_EQ(after.height(), before.height());
                for (std::size_t k = 0; k < before.pixels().size(); ++k) {
                    const Argb b = before.pixels()[k], a = after.pixels()[k];
                    colours.insert(std::uint32_t{a.alpha} << 24 | std::uint32_t{a.red} << 16 |
                                   std::uint32_t{a.green} << 8 | a.blue);
                    if (b.alpha == 0) {
                        // Dithering spreads error to neighbours, but none of it may make an empty
                        // pixel visible.
                        ASSERT_TRUE(a.isEmpty()) << "frame " << i << " pixel " << k;
                        continue;
                    }
                    ASSERT_EQ(a.alpha, 255) << "frame " << i << " pixel " << k;
                    error += distance(a, b);
                    uniformError += distance(
                        Argb(uniformLevel(b.red), uniformLevel(b.green), uniformLevel(b.blue)), b);
                    ++visible;
                }
            }
            EXPECT_LE(colours.size(), 256u);
            // Without dithering every pixel takes a near palette colour: the quantizer must do
            // better than the plain 6 × 6 × 6 palette, itself a valid 216-colour answer. Its
            // mean error on this grid is about 24 of 441 (the RGB cube's diagonal).
            if (!dither) {
                EXPECT_LT(error / static_cast<double>(visible),
                          uniformError / static_cast<double>(visible));
            }
        }
    }
}

TEST(ImgConversionReduce, WithoutTheOptionTheConversionFailsAsBefore) {
    const ImgFile source = thousandColourImg();
    for (const std::uint32_t version : {4u, 6u}) {
        ImgFile target;
        // Starts at -1 so that the 0 expected below can only come from the call.
        std::int32_t failed = -1;
        EXPECT_EQ(convertImgDetailed(source, target, version, 0, &failed),
                  ConversionResult::kPaletteOverflow);
        EXPECT_EQ(failed, 0);  // the first frame alone already holds more than 256 colours
    }

    // Through the archive: unchanged without the option, one version-4 IMG with it.
    NpkPack pack;
    pack.create();
    ASSERT_TRUE(pack.insertImg(0, source, "sprite/a0.img"));
    const ByteStream before = pack.entryBytes(0);
    EXPECT_EQ(convertEntry(pack, 0, 4), ConversionResult::kPaletteOverflow);
    EXPECT_TRUE(std::ranges::equal(pack.entryBytes(0).bytes(), before.bytes()));
    EXPECT_EQ(convertEntry(pack, 0, 4, ConversionOptions{.reduceColours = true}),
              ConversionResult::kDone);
    ImgFile converted;
    ASSERT_TRUE(pack.loadEntryImg(0, converted));
    EXPECT_EQ(converted.version, 4u);
    // One palette means one result: the entry is replaced in place with its three frames, not
    // split.
    EXPECT_EQ(converted.frames.size(), 3u);
}

}  // namespace
}  // namespace vantor
