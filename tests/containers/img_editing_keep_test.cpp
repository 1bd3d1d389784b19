// Edits that keep what the frames show: removing a frame, a texture or a colour, moving a colour.
#include <gtest/gtest.h>

#include <vector>

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "test_support/img_builder.h"
#include "test_support/img_checks.h"

namespace vantor {
namespace {

using test::ImgBuilder;

using test::Loaded;

std::vector<Argb> shown(const ImgFile& img, std::int32_t frame, std::int32_t scheme = 0) {
    PixelMatrix picture;
    if (!framePixels(img, frame, scheme, picture) || picture.isEmpty()) return {};
    return {picture.pixels().begin(), picture.pixels().end()};
}

// The IMG still serialises to what it holds.
::testing::AssertionResult reloads(const ImgFile& img) {
    ByteStream file;
    serialize(img, file);
    ImgFile back;
    if (!loadImg(file, back)) return ::testing::AssertionFailure() << "does not reload";
    return test::sameImg(img, back);
}

// A 1 × 1 uncompressed true-colour frame of one colour.
ImgBuilder& plain(ImgBuilder& b, Argb colour) {
    FrameInfo f = test::samplePlainFrame(kArgb8888, 1, 1);
    f.compression = kCompressionNone;
    test::ByteWriter data;
    data.pixel8888(colour);
    return b.plainFrame(f, data.bytes());
}

TEST(RemoveFrameKeepingLinks, EveryOtherFrameShowsWhatItShowed) {
    // 0 red, 1 link to 0, 2 green, 3 link to 2, 4 link to 0, 5 link to the link 1.
    ImgBuilder b(2);
    plain(b, Argb(255, 200, 0, 0)).linkFrame(0);
    plain(b, Argb(255, 0, 200, 0)).linkFrame(2).linkFrame(0).linkFrame(1);
    const ImgFile before = Loaded(b);
    const struct {
        std::int32_t removed;
        int changed;
    } cases[] = {
        {0, 3},  // link 1 takes the red picture over; links 3 and 5 follow their frames
        {1, 2},  // links 3 and 5 (to the removed link) follow; 4 stays on 0
        {2, 1},  // link 3 takes the green picture over; nothing else moves
        {5, 0},  // the last link: nothing points past it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        ImgFile img = before;
        EXPECT_EQ(removeFrameKeepingLinks(img, c.removed), c.changed);
        ASSERT_EQ(img.frames.size(), before.frames.size() - 1);
        for (std::int32_t k = 0; k < 6; ++k) {
            if (k == c.removed) continue;
            EXPECT_EQ(shown(img, k < c.removed ? k : k - 1), shown(before, k)) << k;
        }
        EXPECT_TRUE(reloads(img));
    }
    ImgFile img = before;
    EXPECT_EQ(removeFrameKeepingLinks(img, 6), -1);
    EXPECT_TRUE(test::sameImg(img, before));
}

TEST(RemoveTextureKeepingRefs, LaterTexturesKeepTheirFrames) {
    // Textures 0, 1, 2 (arbitrary bytes); frames use 2, 0, 1, and 7 (no such texture).
    TextureInfo t;
    t.format = kDxt5;
    t.width = t.height = 4;
    ImgBuilder b(5);
    b.texture(t, {1}).texture(t, {2}).texture(t, {3});
    for (const std::uint32_t index : {2u, 0u, 1u, 7u}) {
        FrameInfo ref;
        ref.format = kDxt5;
        ref.compression = kCompressionZlibTexture;
        ref.textureIndex = index;
        ref.right = ref.bottom = 4;
        b.textureFrame(ref);
    }
    const ImgFile before = Loaded(b);
    ImgFile img = before;
    int orphans = -1;
    EXPECT_EQ(removeTextureKeepingRefs(img, 1, orphans), 1);
    EXPECT_EQ(orphans, 1);
    std::vector<std::uint32_t> indices;
    for (const FrameInfo& f : img.frames)
        indices.push_back(f.textureIndex);
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{1, 0, 1, 7}));
    EXPECT_EQ(img.textures.size(), 2u);
    EXPECT_TRUE(reloads(img));

    img = before;
    EXPECT_EQ(removeTextureKeepingRefs(img, 3, orphans), -1);
    EXPECT_TRUE(test::sameImg(img, before));
}

// Version 4 or 6 with the palettes given; one 4 × 1 frame of positions 0, 1, 2, 3, a link to it.
ImgFile indexed(std::uint32_t version, const std::vector<Palette>& palettes) {
    ImgBuilder b(version);
    for (const Palette& p : palettes)
        b.palette(p);
    const std::array<std::uint8_t, 4> positions = {0, 1, 2, 3};
    b.plainFrame(test::samplePlainFrame(kArgb1555, 4, 1), test::zlibBytes(positions)).linkFrame(0);
    return Loaded(b);
}

const Argb kRed(255, 250, 0, 0), kBlue(255, 0, 0, 250), kGreen(255, 0, 250, 0),
    kPink(255, 240, 10, 10);

TEST(RemoveColorKeepingPicture, PixelsKeepTheirColoursOrTakeTheNearest) {
    const Palette palette = {kRed, kBlue, kGreen, kPink};
    for (const std::uint32_t version : {4u, 6u}) {
        SCOPED_TRACE(version);
        ImgFile img = indexed(version, {palette});
        EXPECT_EQ(removeColorKeepingPicture(img, 0, 1), 1);  // blue's pixel takes pink
        EXPECT_EQ(img.palettes.front(), (Palette{kRed, kGreen, kPink}));
        EXPECT_EQ(shown(img, 0), (std::vector<Argb>{kRed, kPink, kGreen, kPink}));
        EXPECT_EQ(shown(img, 1), shown(img, 0));
        EXPECT_EQ(removeColorKeepingPicture(img, 0, 0), 1);  // red's pixel too
        EXPECT_EQ(shown(img, 0), (std::vector<Argb>{kPink, kPink, kGreen, kPink}));
        EXPECT_TRUE(reloads(img));
        const ImgFile kept = img;
        EXPECT_EQ(removeColorKeepingPicture(img, 0, 2), -1);
        EXPECT_TRUE(test::sameImg(img, kept));
    }
    // Several colour schemes share the positions: only the colour goes, as removeColor does.
    ImgFile img = indexed(6, {palette, palette});
    ImgFile plain = img;
    EXPECT_EQ(removeColorKeepingPicture(img, 1, 0), 0);
    ASSERT_TRUE(removeColor(plain, 1, 0));
    EXPECT_TRUE(test::sameImg(img, plain));
}

TEST(MoveColor, EveryColourSchemeShowsTheSamePicture) {
    const Palette first = {kRed, kBlue, kGreen, kPink};
    const Palette second = {kPink, kGreen, kBlue, kRed};
    const struct {
        std::int32_t from, to;
        Palette moved;  // the first palette afterwards
    } cases[] = {
        {0, 3, {kBlue, kGreen, kPink, kRed}},
        {3, 1, {kRed, kPink, kBlue, kGreen}},
        {2, 2, first},
    };
    for (const std::uint32_t version : {4u, 6u}) {
        const std::vector<Palette> palettes =
            version == 4 ? std::vector<Palette>{first} : std::vector<Palette>{first, second};
        const ImgFile before = indexed(version, palettes);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << version << ": " << c.from << " -> " << c.to);
            ImgFile img = before;
            ASSERT_TRUE(moveColor(img, c.from, c.to));
            EXPECT_EQ(img.palettes.front(), c.moved);
            for (std::int32_t scheme = 0; scheme < static_cast<std::int32_t>(palettes.size());
                 ++scheme)
                for (std::int32_t frame : {0, 1})
                    EXPECT_EQ(shown(img, frame, scheme), shown(before, frame, scheme));
            EXPECT_TRUE(reloads(img));
        }
        ImgFile img = before;
        for (const auto& [from, to] : {std::pair{-1, 0}, std::pair{0, 4}})
            EXPECT_FALSE(moveColor(img, from, to));
        EXPECT_TRUE(test::sameImg(img, before));
    }
}

}  // namespace
}  // namespace vantor
