/*
 * Checks merging the IMGs of a pack into one version 2 IMG, where frame n shows frame n of the
 * layers drawn over each other, later entries on top. Layers are built in memory, gathered by
 * packOf and merged with mergeMixPlan, or with appendMixedImg, which stores the outcome in the
 * pack. Place and size are then read from the merged records, and content from the decoded pixels.
 * A merged frame's box is the union of the layers' boxes, while its frame area comes from the last
 * layer that has a usable frame there.
 */
#include "editing/mix_merge.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "pixels/blend_mode.h"
#include "pixels/pixel_matrix.h"
#include "test_support/img_builder.h"

namespace vantor {
namespace {

// Opaque colours, so a pixel on top replaces the one below exactly and can be compared without
// blending.
constexpr Argb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

PixelMatrix solid(std::uint32_t w, std::uint32_t h, Argb c) {
    PixelMatrix m;
    m.allocate(w, h);
    for (Argb& p : m.pixels())
        p = c;
    return m;
}

// Appends a true-colour frame showing `picture` at (x, y) with the frame domain fw × fh.
void addPicture(ImgFile& img, std::int32_t x, std::int32_t y, const PixelMatrix& picture,
                std::uint32_t fw = 0, std::uint32_t fh = 0) {
    // Base point and area are set before makeFrame, which adds what follows from the picture. The
    // area is 0 × 0 unless a test gives one.
    FrameInfo info;
    info.baseX = x;
    info.baseY = y;
    info.frameWidth = fw;
    info.frameHeight = fh;
    ByteStream data;
    ASSERT_TRUE(makeFrame(img, picture, info, data));
    appendFrame(img, info, data);
}
void addSolid(ImgFile& img, std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h,
              Argb c = kRed, std::uint32_t fw = 0, std::uint32_t fh = 0) {
    addPicture(img, x, y, solid(w, h, c), fw, fh);
}
// The 1 × 1 placeholder of a blanked frame.
void addBlank(ImgFile& img, std::int32_t x, std::int32_t y, std::uint32_t fw = 0,
              std::uint32_t fh = 0) {
    FrameInfo info;
    info.baseX = x;
    info.baseY = y;
    info.frameWidth = fw;
    info.frameHeight = fh;
    ByteStream data;
    // The base point and area filled in above survive this call; tests below expect them in merged
    // frames.
    makeBlankFrame(2, data, info);
    appendFrame(img, info, data);
}
void addLink(ImgFile& img, std::int32_t target) {
    FrameInfo info;
    info.format = kLink;
    info.linkTarget = target;
    // A link has no data, hence the empty stream. Its own base point, size and area stay at their
    // defaults, so the merge has to take them from the target.
    appendFrame(img, info, ByteStream());
}
ImgFile layer() {
    ImgFile img;
    // Version 2 matches the version that addBlank passes on.
    createImg(img, 2);
    return img;
}

NpkPack packOf(const std::vector<ImgFile>& layers) {
    NpkPack pack;
    pack.create();
    // The position in the vector becomes the position in the pack and so the drawing order, the
    // first layer at the bottom.
    for (std::size_t i = 0; i < layers.size(); ++i)
        pack.appendImg(layers[i], "layer" + std::to_string(i) + ".img");
    return pack;
}

ImgFile merge(const NpkPack& pack) {
    ImgFile merged;
    // Meant for packs that must merge; tests that expect a refusal call mergeMixPlan themselves.
    EXPECT_EQ(mergeMixPlan(pack, merged), MergeResult::kDone);
    return merged;
}

PixelMatrix picture(const ImgFile& img, std::int32_t f) {
    PixelMatrix m;
    EXPECT_TRUE(framePixels(img, f, 0, m));
    return m;
}

// What a merged frame's record says about place and size.
struct Box {
    std::int32_t x, y;
    std::uint32_t w, h, fw, fh;
    bool operator==(const Box&) const = default;
};
// Lets a failed comparison print, for example, (0,0) 15x15 area 40x41 instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x << "," << b.y << ") " << b.w << "x" << b.h << " area " << b.fw << "x"
              << b.fh;
}

TEST(MixMerge, TwoOverlappingLayersTheLaterOnTop) {
    ImgFile a = layer(), b = layer();
    // Red covers 0 to 9 and blue 5 to 14 both ways, so the union is 15 × 15 at (0, 0). The unequal
    // areas show which layer supplied the area and whether its width and height were swapped.
    addSolid(a, 0, 0, 10, 10, kRed, 30, 31);
    addSolid(b, 5, 5, 10, 10, kBlue, 40, 41);
    const ImgFile merged = merge(packOf({a, b}));

    EXPECT_EQ(merged.version, 2u);
    ASSERT_EQ(merged.frames.size(), 1u);
    const FrameInfo& f = merged.frames[0];
    EXPECT_EQ(f.format, kArgb8888);
    EXPECT_EQ(f.compression, kCompressionZlib);
    EXPECT_EQ((Box{f.baseX, f.baseY, f.width, f.height, f.frameWidth, f.frameHeight}),
              (Box{0, 0, 15, 15, 40, 41}));
    const PixelMatrix m = picture(merged, 0);
    EXPECT_EQ(m.at(0, 0), kRed);
    // Coordinates are row, then column: row 4 is the last one above the blue square.
    EXPECT_EQ(m.at(4, 9), kRed);
    EXPECT_EQ(m.at(5, 5), kBlue);  // overlap: the second layer on top
    EXPECT_EQ(m.at(9, 9), kBlue);
    EXPECT_EQ(m.at(14, 14), kBlue);
    EXPECT_EQ(m.at(2, 12), Argb{});  // outside both layers
    EXPECT_EQ(m.at(12, 2), Argb{});
}

TEST(MixMerge, BoxesBasePointsAndFrameAreas) {
    struct Case {
        const char* name;
        // A function builds the layers of each case, so the row can contain the several calls this
        // takes.
        std::function<std::vector<ImgFile>()> layers;
        std::vector<Box> frames;
    } cases[] = {
        {"a shorter layer takes no part in the higher frames",
         [] {
             // The number of merged frames is that of the longest layer. Layer b has only frame 0,
             // so frames 1 and 2 keep the boxes and areas of layer a.
             ImgFile a = layer(), b = layer();
             addSolid(a, 0, 0, 10, 10, kRed, 1, 1);
             addSolid(a, 2, 2, 4, 4, kRed, 2, 2);
             addSolid(a, -1, -1, 3, 3, kRed, 3, 3);
             addSolid(b, 5, 5, 10, 10, kBlue, 9, 9);
             return std::vector{a, b};
         },
         {{0, 0, 15, 15, 9, 9}, {2, 2, 4, 4, 2, 2}, {-1, -1, 3, 3, 3, 3}}},
        {"a 1x1 placeholder adds nothing to the box but gives the frame area",
         [] {
             ImgFile a = layer(), b = layer();
             addSolid(a, 0, 0, 10, 10, kRed, 30, 30);
             // Counted as a picture, the placeholder would stretch the box to run from -50 to 9,
             // 60 × 60. As the last layer it still supplies the area.
             addBlank(b, -50, -50, 77, 88);
             return std::vector{a, b};
         },
         {{0, 0, 10, 10, 77, 88}}},
        {"a link contributes its target's box",
         [] {
             // Layer a is returned second and so supplies the areas: 0 × 0 in frame 0, although b
             // has 5 × 5 there. Frame 1 joins 0 to 1 with columns 3 to 8 and rows 4 to 8, which is
             // 9 × 9. Frame 2 is a link to it and must give the same box and area.
             ImgFile a = layer(), b = layer();
             addSolid(a, -10, -10, 2, 2);
             addSolid(a, 3, 4, 6, 5, kRed, 6, 6);
             addLink(a, 1);
             for (int i = 0; i < 3; ++i)
                 addSolid(b, 0, 0, 2, 2, kBlue, 5, 5);
             return std::vector{b, a};
         },
         {{-10, -10, 12, 12, 0, 0}, {0, 0, 9, 9, 6, 6}, {0, 0, 9, 9, 6, 6}}},
        {"negative base points",
         [] {
             ImgFile a = layer(), b = layer();
             // From -20 to 4 is 25 columns, from -10 to 4 is 15 rows.
             addSolid(a, -20, -10, 5, 5);
             addSolid(b, 0, 0, 5, 5);
             return std::vector{a, b};
         },
         {{-20, -10, 25, 15, 0, 0}}},
        {"a size no picture can have contributes nothing",
         [] {
             test::ImgBuilder huge(2);
             // The builder can claim 100000 × 100000 with only eight bytes of pixel data, which
             // addSolid could not. The base point -500 would widen the merged box if this frame
             // were counted.
             FrameInfo f = test::samplePlainFrame(kArgb8888, 100000, 100000);
             f.baseX = -500;
             huge.plainFrame(f, test::zlibBytes(std::vector<std::uint8_t>(8, 0xFF)));
             ImgFile a, b = layer();
             EXPECT_TRUE(loadImg(huge.stream(), a));
             addSolid(b, 2, 3, 4, 5, kBlue, 6, 7);
             return std::vector{a, b};
         },
         {{2, 3, 4, 5, 6, 7}}},
    };
    for (const Case& c : cases) {
        const ImgFile merged = merge(packOf(c.layers()));
        std::vector<Box> boxes;
        for (const FrameInfo& f : merged.frames)
            boxes.push_back({f.baseX, f.baseY, f.width, f.height, f.frameWidth, f.frameHeight});
        // Comparing whole vectors also checks the number of merged frames.
        EXPECT_EQ(boxes, c.frames) << c.name;
    }
}

TEST(MixMerge, FrameWhereNoLayerContributesIsAnEmptyPlaceholder) {
    // Frame 1: a placeholder in the first layer, a link that resolves to nothing in the second
    // (which therefore has no frame 1 to give its area).
    ImgFile a = layer(), b = layer();
    addSolid(a, 0, 0, 4, 4);
    // This placeholder is the only usable frame 1, so the merged frame takes over its base point
    // (3, 4) and its area 50 × 60.
    addBlank(a, 3, 4, 50, 60);
    addSolid(b, 0, 0, 4, 4);
    // Frame 1 of layer b links to itself.
    addLink(b, 1);
    const ImgFile merged = merge(packOf({a, b}));
    ASSERT_EQ(merged.frames.size(), 2u);
    const FrameInfo& f = merged.frames[1];
    EXPECT_EQ((Box{f.baseX, f.baseY, f.width, f.height, f.frameWidth, f.frameHeight}),
              (Box{3, 4, 1, 1, 50, 60}));
    const PixelMatrix m = picture(merged, 1);
    // The sizes are unsigned whole numbers, so a product of 1 means 1 × 1.
    ASSERT_EQ(m.width() * m.height(), 1u);
    EXPECT_EQ(m.at(0, 0), Argb{});
}

TEST(MixMerge, PicturesOfLinksAndTexturesArePlacedAtTheirBasePoints) {
    // Layer 0: a version-5 IMG whose frame 0 is a 2 × 2 texture cut at (-3, 5), frame 1 links
    // to it. Layer 1: frame 0 a 2 × 2 picture at (0, 0); frame 1 a link to it.
    ImgFile textured;
    ASSERT_TRUE(loadImg(test::sampleV5Img().stream(), textured));
    ImgFile top = layer();
    PixelMatrix two(solid(2, 2, kGreen));
    // A hole in the green picture shows whether transparent pixels stay transparent; it must turn
    // up at row 1, column 3 + 1 = 4.
    two.at(1, 1) = Argb{};
    addPicture(top, 0, 0, two);
    addLink(top, 0);
    const ImgFile merged = merge(packOf({textured, top}));
    ASSERT_EQ(merged.frames.size(), 2u);
    // Frame 1 is a link in both layers and must look exactly like frame 0.
    for (std::int32_t f = 0; f < 2; ++f) {
        SCOPED_TRACE(f);
        const FrameInfo& info = merged.frames[f];
        // The texture covers x -3 to -2 and y 5 to 6, the picture 0 to 1 both ways, so the union
        // is 5 × 7 at (-3, 0). The area is written as 0 on both sides, which leaves it out of the
        // comparison.
        EXPECT_EQ((Box{info.baseX, info.baseY, info.width, info.height, 0, 0}),
                  (Box{-3, 0, 5, 7, 0, 0}));
        const PixelMatrix m = picture(merged, f);
        // A pixel's place is its layer's base point less the merged one: column -3 - (-3) = 0, row
        // 5 - 0 = 5.
        EXPECT_EQ(m.at(5, 0), test::kSampleTextureColour);  // texture at column 0, row 5
        EXPECT_EQ(m.at(6, 1), test::kSampleTextureColour);
        EXPECT_EQ(m.at(0, 3), kGreen);  // picture at column 3, row 0
        EXPECT_EQ(m.at(1, 4), Argb{});  // its transparent pixel
        EXPECT_EQ(m.at(0, 0), Argb{});
    }
}

TEST(MixMerge, SemiTransparentPixelsAreMixedOnce) {
    const Argb half{128, 255, 0, 0};
    ImgFile a = layer();
    PixelMatrix p = solid(2, 1, kGreen);
    // Column 0 holds the half-transparent pixel; the opaque one beside it must come through
    // unchanged.
    p.at(0, 0) = half;
    addPicture(a, 0, 0, p);
    const PixelMatrix m = picture(merge(packOf({a})), 0);
    // What drawing the pixel over empty canvas gives, not that mixed by its alpha a second time.
    EXPECT_EQ(m.at(0, 0), blendPixel(half, Argb{}, kBlendNormal));
    // Blending twice has to give a different colour, otherwise the comparison above could not tell
    // one pass from two.
    EXPECT_NE(m.at(0, 0), blendPixel(blendPixel(half, Argb{}, kBlendNormal), Argb{}, kBlendNormal));
    EXPECT_EQ(m.at(0, 1), kGreen);
}

TEST(MixMerge, LayerOrderDecidesWhichPixelIsOnTop) {
    ImgFile a = layer(), b = layer();
    const Argb half{128, 255, 0, 0};
    addSolid(a, 0, 0, 2, 1, kBlue);
    addSolid(b, 0, 0, 2, 1, half);
    // The nesting follows the drawing order: blue goes onto the empty canvas first, then the
    // half-transparent red onto that.
    const Argb expected = blendPixel(half, blendPixel(kBlue, Argb{}, kBlendNormal), kBlendNormal);
    EXPECT_EQ(picture(merge(packOf({a, b})), 0).at(0, 0), expected);
    // With the layers swapped, opaque blue is drawn last and hides the red completely.
    EXPECT_EQ(picture(merge(packOf({b, a})), 0).at(0, 0), kBlue);
}

TEST(MixMerge, ReportsProgressAndRefusesBoxesBeyondAnyPicture) {
    ImgFile a = layer(), b = layer();
    addSolid(a, 0, 0, 2, 2);
    // Together with frame 1 of layer b this spans -2^30 to 2^30 + 1, which is 2147483650 columns
    // and more than a signed 32-bit number can hold. Frame 0 is harmless, so the refusal has to
    // name frame 1.
    addSolid(a, -(1 << 30), 0, 2, 2);
    addSolid(b, 0, 0, 2, 2);
    addSolid(b, 1 << 30, 0, 2, 2);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> steps;
    ImgFile merged;
    // Starts at a value that is no frame number, so the test sees whether it was written.
    std::int32_t failed = -1;
    EXPECT_EQ(mergeMixPlan(
                  packOf({a, b}), merged,
                  [&](std::uint32_t step, std::uint32_t count) { steps.emplace_back(step, count); },
                  &failed),
              MergeResult::kPictureTooLarge);
    EXPECT_EQ(failed, 1);
    // Steps count from 1, and the frame that is refused has already reported its step.
    EXPECT_EQ(steps, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 2}, {2, 2}}));
}

TEST(MixMerge, ListsEveryLayerFrameItCouldNotHold) {
    // Layer 0: frame 0 claims a size no picture can have, frame 1 is a placeholder already
    // (not listed). Layer 1: frames 0 and 1 are fine, frame 2 links to itself. Layer 2: a
    // version-4 IMG without a palette, so its 2 × 2 frame 1 has no colours to show.
    const std::vector<std::uint8_t> twoPixels = test::zlibBytes(std::vector<std::uint8_t>(8, 0xFF));
    // Eight bytes are two 32-bit pixels, exactly what the 1 × 2 frames of layer 1 need.
    test::ImgBuilder a(2);
    a.plainFrame(test::samplePlainFrame(kArgb8888, 100000, 100000), twoPixels);
    a.plainFrame(test::samplePlainFrame(kArgb8888, 1, 1), twoPixels);
    test::ImgBuilder b(2);
    b.plainFrame(test::samplePlainFrame(kArgb8888, 1, 2), twoPixels);
    b.plainFrame(test::samplePlainFrame(kArgb8888, 1, 2), twoPixels);
    b.linkFrame(2);
    test::ImgBuilder c(4);
    // The frames of this layer store one byte per pixel: one for 1 × 1, four for 2 × 2.
    c.plainFrame(test::samplePlainFrame(kArgb1555, 1, 1),
                 test::zlibBytes(std::vector<std::uint8_t>(1, 0)));
    c.plainFrame(test::samplePlainFrame(kArgb1555, 2, 2),
                 test::zlibBytes(std::vector<std::uint8_t>(4, 0)));
    std::vector<ImgFile> layers(3);
    ASSERT_TRUE(loadImg(a.stream(), layers[0]));
    ASSERT_TRUE(loadImg(b.stream(), layers[1]));
    ASSERT_TRUE(loadImg(c.stream(), layers[2]));
    NpkPack pack = packOf(layers);

    std::vector<MergePlaceholder> placeholders;
    // Layer frames that could not be used do not stop the merge: the result is still kDone, and
    // the list tells what is absent.
    ASSERT_EQ(appendMixedImg(pack, {}, nullptr, &placeholders), MergeResult::kDone);
    using Reason = MergePlaceholder::Reason;
    EXPECT_EQ(placeholders, (std::vector<MergePlaceholder>{{0, 0, Reason::kTooLarge},
                                                           {1, 2, Reason::kUnreadable},
                                                           {2, 1, Reason::kBrokenLink}}));
    // Layers the merge could hold give no entries.
    placeholders.clear();
    ImgFile merged;
    ImgFile plain = layer();
    addSolid(plain, 0, 0, 3, 3);
    // A placeholder made on purpose counts as held and must not be listed.
    addBlank(plain, 0, 0);
    ASSERT_EQ(mergeMixPlan(packOf({plain}), merged, {}, nullptr, &placeholders),
              MergeResult::kDone);
    EXPECT_TRUE(placeholders.empty());
}

TEST(MixMerge, AppendsMixedImgAsTheLastEntry) {
    ImgFile a = layer(), b = layer();
    addSolid(a, 0, 0, 10, 10, kRed);
    addSolid(b, 5, 5, 10, 10, kBlue);
    NpkPack pack = packOf({a, b});
    // An entry that is no IMG is a layer without frames.
    pack.insertBytes(1, ByteStream::fromText("not an IMG"), "notes.txt");
    // A copy, because appending changes the pack's entries.
    const std::vector<NpkEntry> before = pack.entries();

    ASSERT_EQ(appendMixedImg(pack), MergeResult::kDone);
    ASSERT_EQ(pack.count(), 4u);
    EXPECT_EQ(pack.entry(3).name, "mixed.img");
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pack.entry(i).name, before[i].name);
        // The earlier entries must keep their names and lengths when the new one is added.
        EXPECT_EQ(pack.entryBytes(i).bytes().size(), before[i].length);
    }
    ImgFile mixed;
    // The mixed IMG is read back out of the pack, which shows that it was stored as a loadable
    // entry.
    ASSERT_TRUE(pack.loadEntryImg(3, mixed));
    ASSERT_EQ(mixed.frames.size(), 1u);
    // Red from 0 and blue up to 14 make 15 columns, so both layers were merged despite the text
    // between them.
    EXPECT_EQ(mixed.frames[0].width, 15u);

    NpkPack empty;
    empty.create();
    // Without entries there is nothing to merge, and the pack must stay empty instead of gaining a
    // mixed.img without frames.
    EXPECT_EQ(appendMixedImg(empty), MergeResult::kNoEntries);
    EXPECT_EQ(empty.count(), 0u);
}

}  // namespace
}  // namespace vantor
