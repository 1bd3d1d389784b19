/*
 * Follows frames from a loaded IMG through collectFrames into a FrameSequence, and from there
 * through exportAnimation (GIF or WebP) or exportSpriteSheet. The exported bytes are decoded again
 * and compared with the expected pixels from test_support, so encoding, placement and link
 * handling are checked together. Two sequences are filled in by hand where no IMG is needed. Error
 * texts are compared in full or by a telling part, for bad ranges, missing colour schemes and
 * sizes past the limits.
 */
#include "containers/animation_export.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "containers/frame_sequence.h"
#include "containers/sprite_sheet.h"
#include "settings/json_text.h"
#include "test_support/anim_decode.h"
#include "test_support/anim_img.h"

namespace vantor {
namespace {

using test::animCanvasPixel;
using test::kAnimHeight;
using test::kAnimWidth;

// Returns a value, so it cannot use the ASSERT_ macros, which need a void function. A failed load
// is recorded and the test goes on with whatever `img` then holds.
ImgFile loadAnimImg() {
    ImgFile img;
    EXPECT_TRUE(loadImg(test::animImg().stream(), img));
    return img;
}

FrameSequence sequenceOf(const ImgFile& img, const std::vector<std::int32_t>& indices,
                         std::int32_t palette = 0) {
    FrameSequence s;
    std::string error;
    EXPECT_TRUE(collectFrames(img, indices, palette, s, error)) << error;
    return s;
}

// The IMG frame each exported frame shows: frame 3 is a link to frame 1.
constexpr std::size_t kShown[] = {0, 1, 2, 1};

// On the canvas the boxes are 5 x 3 at (0, 0), 3 x 4 at (6, 7) and 2 x 2 at (3, 9), so the union
// is 6 + 3 = 9 wide and 7 + 4 = 11 high. Link frame 3 adds nothing: it has the box of frame 1.
TEST(FrameSequence, CanvasIsTheUnionOfTheBoxesAndLinksShowTheirTarget) {
    const ImgFile img = loadAnimImg();
    const FrameSequence s = sequenceOf(img, {0, 1, 2, 3});
    EXPECT_EQ(s.left, test::kAnimLeft);
    EXPECT_EQ(s.top, test::kAnimTop);
    EXPECT_EQ(s.width, kAnimWidth);
    EXPECT_EQ(s.height, kAnimHeight);
    ASSERT_EQ(s.frames.size(), 4u);
    EXPECT_EQ(s.frames[3].x, test::kAnimFrames[1].x);
    EXPECT_EQ(s.frames[3].picture->width(), test::kAnimFrames[1].width);
    // Only frame 1: its own box.
    const FrameSequence one = sequenceOf(img, {1});
    EXPECT_EQ(one.width, 3u);
    EXPECT_EQ(one.height, 4u);
}

TEST(FrameSequence, RangesAndBadInputGiveClearErrors) {
    const ImgFile img = loadAnimImg();
    std::vector<std::int32_t> out;
    std::string error;
    // A last index of -1 stands for the IMG's last frame, so with four frames this means 0 to 3 in
    // steps of 2 and gives 0 and 2.
    ASSERT_TRUE(framesInRange(img, {0, -1, 2}, out, error));
    EXPECT_EQ(out, (std::vector<std::int32_t>{0, 2}));
    ASSERT_TRUE(framesInRange(img, {1, 3, 1}, out, error));
    EXPECT_EQ(out, (std::vector<std::int32_t>{1, 2, 3}));

    struct Case {
        FrameRange range;
        const char* says;
    };
    // In order: a last index one past frame 3, a first index after the last, -1 as the first index
    // (its special meaning holds for the last one), and a step of 0, which would not move on.
    for (const Case& c :
         {Case{{0, 4, 1}, "not within the IMG's frames 0-3"}, Case{{3, 1, 1}, "not within"},
          Case{{-1, 2, 1}, "not within"}, Case{{0, 3, 0}, "step must be 1 or more"}}) {
        // Without this, a message left by the case before could satisfy the find below, as the
        // first three share "not within".
        error.clear();
        EXPECT_FALSE(framesInRange(img, c.range, out, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    ImgFile empty;
    ASSERT_TRUE(createImg(empty, 2));
    EXPECT_FALSE(framesInRange(empty, {}, out, error));
    EXPECT_EQ(error, "the IMG has no frames");

    // A link that leads nowhere holds no picture; with nothing else chosen there is no canvas.
    ImgFile lost;
    // Frame 0 is a link to itself, so following it reaches no picture. Loading accepts such a
    // record; the refusal has to come from collectFrames.
    ASSERT_TRUE(loadImg(test::ImgBuilder(2).linkFrame(0).stream(), lost));
    FrameSequence s;
    EXPECT_FALSE(collectFrames(lost, std::vector<std::int32_t>{0}, 0, s, error));
    EXPECT_EQ(error, "none of the chosen frames holds a picture");
}

TEST(FrameSequence, Version6UsesTheChosenColourScheme) {
    ImgFile img;
    ASSERT_TRUE(loadImg(test::sampleV6Img().stream(), img));
    const FrameSequence s = sequenceOf(img, {0}, 1);
    // Indices 1, 0, 1 in the second scheme.
    EXPECT_EQ(s.frames[0].picture->at(0, 0), test::kSampleV6Palettes[1][1]);
    EXPECT_EQ(s.frames[0].picture->at(0, 1), test::kSampleV6Palettes[1][0]);
    std::string error;
    FrameSequence bad;
    EXPECT_FALSE(collectFrames(img, std::vector<std::int32_t>{0}, 2, bad, error));
    EXPECT_EQ(error, "colour scheme 2 does not exist (the IMG has 2)");
}

TEST(FrameSequence, LinksShareOnePictureAndTheDecodedPixelsAreBounded) {
    // One frame and many links to it: one decoded picture, and both encoders show it once for
    // the whole run instead of encoding it again per link.
    test::ImgBuilder many = test::animImg();
    for (int k = 0; k < 30; ++k)
        many.linkFrame(1);
    ImgFile img;
    ASSERT_TRUE(loadImg(many.stream(), img));
    std::vector<std::int32_t> indices{0, 1};
    for (std::int32_t k = 4; k < 34; ++k)
        indices.push_back(k);
    const FrameSequence s = sequenceOf(img, indices);
    // Compares pointers, not pixels: each link must hold the very picture object of frame 1, so 31
    // entries cost the memory of one picture.
    for (std::size_t k = 2; k < s.frames.size(); ++k)
        EXPECT_EQ(s.frames[k].picture, s.frames[1].picture);
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(exportAnimation(s, AnimationOptions{}, bytes, error)) << error;
    // At the default 100 ms, frame 0 keeps its 100, and the 31 entries that show frame 1 merge
    // into one frame of 31 * 100 = 3100 ms. The playing time stays 3200 ms.
    EXPECT_EQ(test::decodeGif(bytes).delaysMs, (std::vector<int>{100, 3100}));
    AnimationOptions webp;
    webp.format = AnimationFormat::kWebp;
    ASSERT_TRUE(exportAnimation(s, webp, bytes, error)) << error;
    EXPECT_EQ(test::decodeWebp(bytes).delaysMs, (std::vector<int>{100, 3100}));

    // Five distinct 8192 × 8192 pictures and their canvas would hold 1536 MiB: refused from the
    // records, before any of them is decoded (their data is not even there). So is their canvas
    // for an animation, and their sheet.
    test::ImgBuilder huge(2);
    // Each picture needs 8192 * 8192 * 4 bytes = 256 MiB; five of them and a canvas of the same
    // size make 6 * 256 = 1536 MiB.
    for (int k = 0; k < 5; ++k) {
        FrameInfo f;
        f.format = kArgb8888;
        f.compression = kCompressionNone;
        f.width = f.height = 8192;
        huge.plainFrame(f, {});
    }
    ASSERT_TRUE(loadImg(huge.stream(), img));
    FrameSequence refused;
    EXPECT_FALSE(collectFrames(img, std::vector<std::int32_t>{0, 1, 2, 3, 4}, 0, refused, error));
    EXPECT_EQ(error,
              "the chosen frames and their canvas hold 1536 MiB of decoded pixels; an export "
              "holds at most 1024 MiB");
    const std::vector<std::int32_t> one{0};
    // One picture and its canvas are 512 MiB and pass the memory bound, so here the canvas limit
    // refuses: 67108864 pixels against 4194304. The two pictures below come to 768 MiB with their
    // canvas, and there the sheet's size refuses.
    EXPECT_FALSE(collectFrames(img, one, 0, refused, error, {},
                               ExportLimits{.canvasPixels = kMaxAnimationPixels}));
    EXPECT_EQ(error,
              "the frames' common canvas (8192 x 8192) has more than the 4194304 pixels this "
              "export may have");
    const std::vector<std::int32_t> two{0, 1};
    EXPECT_FALSE(collectFrames(img, two, 0, refused, error, {}, ExportLimits{.sheetColumns = 2}));
    EXPECT_EQ(error, "the sprite sheet (16384 x 8192) would be too large");

    // A canvas past 2048 × 2048 pixels would make every picture's encoding that large: refused.
    FrameSequence wide;
    // 4096 * 1025 = 4198400 is one row above the limit of 4194304. The two frames stay as resize
    // makes them, with no picture set, so the size has to be checked before a picture is used.
    wide.width = 4096;
    wide.height = 1025;
    wide.frames.resize(2);
    EXPECT_FALSE(exportAnimation(wide, AnimationOptions{}, bytes, error));
    EXPECT_EQ(error,
              "the frames' common canvas (4096 x 1025) has more than the 4194304 pixels an "
              "animation may have");
}

TEST(AnimationExport, LosslessWebpFramesArePlacedExactlyByTheirBasePoints) {
    const ImgFile img = loadAnimImg();
    std::vector<std::uint8_t> bytes;
    std::string error;
    AnimationOptions options;
    options.format = AnimationFormat::kWebp;
    options.delayMs = 70;
    ASSERT_TRUE(exportAnimation(sequenceOf(img, {0, 1, 2, 3}), options, bytes, error)) << error;

    const test::DecodedAnimation d = test::decodeWebp(bytes);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, static_cast<int>(kAnimWidth));
    EXPECT_EQ(d.height, static_cast<int>(kAnimHeight));
    ASSERT_EQ(d.frames.size(), 4u);
    EXPECT_EQ(d.delaysMs, (std::vector<int>{70, 70, 70, 70}));
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::uint32_t r = 0; r < kAnimHeight; ++r) {
            for (std::uint32_t c = 0; c < kAnimWidth; ++c) {
                const Argb want = animCanvasPixel(kShown[k], r, c);
                // Decoded frames are whole canvases, four bytes a pixel in the order red, green,
                // blue, alpha. Row 1, column 2 starts at byte (1 * 9 + 2) * 4 = 44.
                const std::uint8_t* p = &d.frames[k][(std::size_t{r} * kAnimWidth + c) * 4];
                ASSERT_EQ(p[3], want.alpha) << "frame " << k << " at " << r << "," << c;
                // A fully transparent pixel shows no colour, so its colour bytes are left open;
                // its alpha was checked above.
                if (want.alpha == 0) continue;
                ASSERT_EQ((Argb{p[3], p[0], p[1], p[2]}), want)
                    << "frame " << k << " at " << r << "," << c;
            }
        }
    }
}

TEST(AnimationExport, GifFramesKeepPlacesAndTransparencyWithAndWithoutDithering) {
    const ImgFile img = loadAnimImg();
    // Dithering spreads colour errors over neighbouring pixels; both runs must keep the same edges
    // and leave transparent pixels transparent.
    for (const bool dither : {true, false}) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        AnimationOptions options;
        options.dither = dither;
        ASSERT_TRUE(exportAnimation(sequenceOf(img, {0, 1, 2, 3}), options, bytes, error)) << error;
        const test::DecodedAnimation d = test::decodeGif(bytes);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.width, static_cast<int>(kAnimWidth));
        EXPECT_EQ(d.height, static_cast<int>(kAnimHeight));
        ASSERT_EQ(d.frames.size(), 4u);
        EXPECT_EQ(d.delaysMs, (std::vector<int>{100, 100, 100, 100}));
        for (std::size_t k = 0; k < 4; ++k) {
            for (std::uint32_t r = 0; r < kAnimHeight; ++r) {
                for (std::uint32_t c = 0; c < kAnimWidth; ++c) {
                    const Argb want = animCanvasPixel(kShown[k], r, c);
                    const std::uint8_t* p = &d.frames[k][(std::size_t{r} * kAnimWidth + c) * 4];
                    // GIF knows only see-through or not: half alpha counts as opaque.
                    ASSERT_EQ(p[3], want.alpha >= 128 ? 255 : 0)
                        << "frame " << k << " at " << r << "," << c;
                    if (want.alpha == 0) continue;
                    // Few colours: the quantiser keeps them within a small error.
                    EXPECT_LE(std::abs(p[0] - want.red) + std::abs(p[1] - want.green) +
                                  std::abs(p[2] - want.blue),
                              12)
                        << "frame " << k << " at " << r << "," << c;
                }
            }
        }
    }
}

TEST(AnimationExport, ManyColoursStayNearTheSourceAndTransparencyStaysExact) {
    // A gradient of far more than 256 colours with a transparent hole, dithered.
    FrameSequence s;
    s.width = 64;
    s.height = 64;
    PlacedFrame f;
    auto picture = std::make_shared<PixelMatrix>();
    picture->allocate(64, 64);
    for (std::uint32_t r = 0; r < 64; ++r) {
        for (std::uint32_t c = 0; c < 64; ++c) {
            // The hole is 10 rows by 20 columns, the 200 pixels that the average at the end leaves
            // out.
            const bool hole = r >= 20 && r < 30 && c >= 20 && c < 40;
            // The factors keep each channel within a byte: 63 * 4 = 252 and (63 + 63) * 2 = 252.
            picture->at(r, c) = hole ? Argb() : Argb(255, r * 4, c * 4, (r + c) * 2);
        }
    }
    f.picture = picture;
    s.frames.push_back(std::move(f));
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(exportAnimation(s, AnimationOptions{}, bytes, error)) << error;
    const test::DecodedAnimation d = test::decodeGif(bytes);
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.frames.size(), 1u);
    long total = 0;
    for (std::uint32_t r = 0; r < 64; ++r) {
        for (std::uint32_t c = 0; c < 64; ++c) {
            const Argb want = s.frames[0].picture->at(r, c);
            const std::uint8_t* p = &d.frames[0][(std::size_t{r} * 64 + c) * 4];
            ASSERT_EQ(p[3], want.alpha) << r << "," << c;
            if (want.alpha != 0)
                total += std::abs(p[0] - want.red) + std::abs(p[1] - want.green) +
                         std::abs(p[2] - want.blue);
        }
    }
    // Dithering lets single pixels stray further, so the mean is bounded and not each pixel. 4096
    // - 200 = 3896 pixels count, and as the division drops the fraction, the total must stay under
    // 12 * 3896 = 46752.
    EXPECT_LT(total / (64 * 64 - 200), 12);
}

TEST(SpriteSheet, PixelsAndAtlasAgreeWithTheFrames) {
    const ImgFile img = loadAnimImg();
    SpriteSheetOptions options;
    options.columns = 3;
    options.imageName = "walk.png";
    options.delayMs = 80;
    SpriteSheet sheet;
    std::string error;
    ASSERT_TRUE(exportSpriteSheet(sequenceOf(img, {0, 1, 2, 3}), options, sheet, error)) << error;
    // Cells of the largest picture (5 × 4), three to a row, two rows.
    EXPECT_EQ(sheet.image.width(), 15u);
    EXPECT_EQ(sheet.image.height(), 8u);
    // Cells fill row by row, so frame 3 wraps to x 0, y 4. A link gets a cell of its own with
    // frame 1's pixels again, whereas consecutive repeats in an animation merge.
    const std::uint32_t cellX[] = {0, 5, 10, 0}, cellY[] = {0, 0, 0, 4};
    for (std::size_t k = 0; k < 4; ++k) {
        const test::AnimFrame& a = test::kAnimFrames[kShown[k]];
        for (std::uint32_t r = 0; r < a.height; ++r) {
            for (std::uint32_t c = 0; c < a.width; ++c)
                ASSERT_EQ(sheet.image.at(cellY[k] + r, cellX[k] + c),
                          test::animPixel(kShown[k], r, c));
        }
    }
    EXPECT_TRUE(sheet.image.at(3, 0).isEmpty());  // below frame 0's three rows

    const std::string& json = sheet.atlasJson;
    // The base point (0, 0) lies at (4, 6) on the 9 × 11 canvas.
    const std::string pivot = "\"pivot\":{\"x\":0.444444,\"y\":0.545455}";
    // `frame` is the place on the sheet and spriteSourceSize the place on the canvas, which is
    // what puts a trimmed picture back. The pivot is the base point as a share of the canvas: 4 /
    // 9 = 0.444444, 6 / 11 = 0.545455. The parts are matched with their exact spelling and field
    // order.
    const std::string expected[] = {
        "\"frame_0\":{\"frame\":{\"x\":0,\"y\":0,\"w\":5,\"h\":3},\"rotated\":false,"
        "\"trimmed\":true,\"spriteSourceSize\":{\"x\":0,\"y\":0,\"w\":5,\"h\":3},"
        "\"sourceSize\":{\"w\":9,\"h\":11}," +
            pivot + ",\"duration\":80}",
        "\"frame_1\":{\"frame\":{\"x\":5,\"y\":0,\"w\":3,\"h\":4},\"rotated\":false,"
        "\"trimmed\":true,\"spriteSourceSize\":{\"x\":6,\"y\":7,\"w\":3,\"h\":4},",
        "\"frame_2\":{\"frame\":{\"x\":10,\"y\":0,\"w\":2,\"h\":2},\"rotated\":false,"
        "\"trimmed\":true,\"spriteSourceSize\":{\"x\":3,\"y\":9,\"w\":2,\"h\":2},",
        "\"frame_3\":{\"frame\":{\"x\":0,\"y\":4,\"w\":3,\"h\":4},\"rotated\":false,"
        "\"trimmed\":true,\"spriteSourceSize\":{\"x\":6,\"y\":7,\"w\":3,\"h\":4},",
        "\"meta\":{\"app\":\"vantor\",\"image\":\"walk.png\",\"format\":\"RGBA8888\","
        "\"size\":{\"w\":15,\"h\":8}",
    };
    for (const std::string& part : expected)
        EXPECT_NE(json.find(part), std::string::npos) << part << "\nin\n" << json;
}

TEST(SpriteSheet, TheAtlasIsValidJsonWhateverTheLocaleAndTheNames) {
    // The editor takes its locale from the environment; a decimal comma must not reach the
    // numbers, and a name that is not UTF-8 must not break the text.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // `before` is a copy because a later setlocale call may overwrite the string the first one
    // returned. If the locale is missing, the call changes nothing, so the skip has nothing to
    // restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    char comma[16];
    std::snprintf(comma, sizeof comma, "%.1f", 0.5);
    EXPECT_STREQ(comma, "0,5");  // the locale is really in force

    SpriteSheetOptions options;
    options.imageName = "walk\xFF.png";
    SpriteSheet sheet;
    std::string error;
    const bool made = exportSpriteSheet(sequenceOf(loadAnimImg(), {0, 1}), options, sheet, error);
    // Restored before the ASSERT lines: a failing one returns at once, and the comma locale would
    // stay on for later tests in this process.
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_TRUE(made) << error;
    const auto atlas = nlohmann::json::parse(sheet.atlasJson, nullptr, false);
    ASSERT_FALSE(atlas.is_discarded()) << sheet.atlasJson;
    EXPECT_EQ(atlas["frames"]["frame_0"]["pivot"]["x"].get<double>(), 0.444444);
    EXPECT_EQ(atlas["meta"]["image"], "walk\uFFFD.png");
    // `image` loses the bad byte to U+FFFD, so imageBytes carries the name byte by byte in hex:
    // 77616c6b for "walk", then ff, then 2e706e67 for ".png".
    EXPECT_EQ(atlas["meta"]["imageBytes"], "77616c6bff2e706e67");
}

}  // namespace
}  // namespace vantor
